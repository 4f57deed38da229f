#pragma once

#include "core/settings.h"

#include <string>

namespace trevla {

// A colour of three channels from 0 to 1.
struct Colour {
    double r = 1.0;
    double g = 1.0;
    double b = 1.0;
    bool operator==(const Colour&) const = default;
};

// What the faces of a model look like, as its file describes them: written
// out as a named POV-Ray texture. Only what a file gives is set; the rest
// keeps POV-Ray's defaults when written.
struct Material {
    // The name the file gives it.
    std::string name;
    Colour colour;
    // 1 opaque, 0 clear.
    double opacity = 1.0;
    // A highlight: its colour's strength and its size (a Phong exponent);
    // none while the size is 0.
    double highlight = 0.0;
    double highlightSize = 0.0;
    // A metal's and a rough surface's share, from 0 to 1; none while
    // negative.
    double metallic = -1.0;
    double roughness = -1.0;
    // An image laid over the faces by their texture coordinates, as the file
    // names it; none when empty.
    std::string image;
    // The whole POV-Ray texture, "texture { … }", as a scene gives it, which
    // is written as it stands in place of the properties above; none when
    // empty.
    std::string text;
    // The texture's name in the output, given when the output is written.
    std::string identifier;

    bool looksLike(const Material& other) const {
        return colour == other.colour && opacity == other.opacity && highlight == other.highlight &&
               highlightSize == other.highlightSize && metallic == other.metallic && roughness == other.roughness &&
               image == other.image && text == other.text;
    }
};

// The name of the texture of the faces without a material in a mesh with
// materials.
inline std::string defaultTextureName() {
    return settings.texturePrefix + "_default";
}

} // namespace trevla
