/*
 * Gives each material a POV-Ray identifier and writes one #declare per distinct identifier. A
 * material without texture text of its own gets a texture built from its image or colour, its
 * opacity and its highlight or metal values. nameTextures must run before
 * writeTextureDeclarations, which declares by the identifiers it set. An identifier is the
 * settings prefix plus the material name reduced to name characters, with a numbered suffix when
 * two different materials would share one.
 */
#include "scene/texture_names.h"

#include "core/settings.h"
#include "mesh/mesh.h"
#include "sqz/number_format.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

namespace trevla {
namespace {

bool isNameCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

std::string nameCharacters(std::string_view text) {
    std::string name(text);
    for (char& c : name)
        if (!isNameCharacter(c) || static_cast<unsigned char>(c) >= 0x80)
            c = '_';
    return name;
}

bool hasFacesWithoutMaterial(const Object& object) {
    // Only a Mesh can report faces without a material; any other object counts as having none.
    const auto* mesh = dynamic_cast<const Mesh*>(&object);
    return mesh && mesh->hasFacesWithoutMaterial();
}

// A number as %.12g writes it, without the locale.
std::string number(double value) {
    char text[numberRoom + 1];
    return std::string(text, formatReal(text, value));
}

// The image type POV-Ray needs before an image's name, by its extension;
// empty for one it does not read.
std::string imageType(const std::string& image) {
    // Lowercased so "Photo.PNG" maps to png; an unknown or missing extension yields empty, and
    // pigment then falls back to the material's colour.
    std::string extension = std::filesystem::path(image).extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, std::string> types{
        {".png", "png"},   {".jpg", "jpeg"}, {".jpeg", "jpeg"}, {".gif", "gif"}, {".tga", "tga"}, {".tif", "tiff"},
        {".tiff", "tiff"}, {".ppm", "ppm"},  {".pgm", "pgm"},   {".bmp", "bmp"}, {".exr", "exr"}, {".hdr", "hdr"},
    };
    const auto found = types.find(extension);
    return found == types.end() ? std::string() : found->second;
}

// A file name as a POV-Ray string: quotes and backslashes escaped.
std::string quoted(const std::string& name) {
    std::string text = "\"";
    for (char c : name) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + "\"";
}

std::string pigment(const Material& m) {
    const std::string type = imageType(m.image);
    // Opacity 0.75 gives transmit 0.25; it is written only when opacity is not exactly 1.
    const std::string transmit = number(1.0 - m.opacity);
    if (!type.empty()) {
        std::string map = "image_map { " + type + " " + quoted(m.image);
        if (m.opacity != 1.0)
            map += " transmit all " + transmit;
        return "uv_mapping pigment { " + map + " } }";
    }
    const std::string channels = number(m.colour.r) + "," + number(m.colour.g) + "," + number(m.colour.b);
    if (m.opacity != 1.0)
        return "pigment { rgbt <" + channels + "," + transmit + "> }";
    return "pigment { rgb <" + channels + "> }";
}

// A metal-roughness surface: the highlight grows with smoothness, its size
// with roughness.
std::string metalFinish(const Material& m) {
    // The floor applies only to the written roughness: roughness 0 is written as 0.0005, while
    // specular is still 1 - 0 = 1.
    const double roughness = std::max(m.roughness, 0.0005);
    return " finish { specular " + number(1.0 - m.roughness) + " roughness " + number(roughness) + " metallic " +
           number(m.metallic) + " }";
}

std::string finish(const Material& m) {
    // A non-negative metallic value selects the metal finish; otherwise the phong highlight is
    // used, and no finish at all when it is 0.
    if (m.metallic >= 0.0)
        return metalFinish(m);
    if (m.highlight == 0.0)
        return "";
    std::string text = " finish { phong " + number(m.highlight);
    if (m.highlightSize != 0.0)
        text += " phong_size " + number(m.highlightSize);
    return text + " }";
}

// The texture a material becomes: the one a scene gave, as it stands, or one
// made of its properties.
std::string texture(const Material& m) {
    return m.text.empty() ? "texture { " + pigment(m) + finish(m) + " }" : m.text;
}

void declare(std::ostream& out, const std::string& name, const std::string& texture) {
    out << "#ifndef (" << name << ")\n#declare " << name << " = " << texture << "\n#end\n";
}

} // namespace

std::string textureNamePrefix(const std::string& outputName) {
    if (outputName.empty())
        return "Trevla";
    std::string prefix = nameCharacters(std::filesystem::path(outputName).stem().string());
    // "3d-scene.pov" has the stem "3d-scene", cleaned to "3d_scene" and then given a "T" to make
    // "T3d_scene"; "box.pov" becomes "Box".
    if (prefix.empty() || !std::isalpha(static_cast<unsigned char>(prefix[0])))
        prefix = std::string(1, 'T').append(prefix);
    prefix[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(prefix[0])));
    return prefix;
}

void nameTextures(ObjectList& objects) {
    // Maps each identifier handed out so far to the first material that received it, across all
    // objects.
    std::map<std::string, const Material*> named;
    for (const auto& object : objects) {
        std::vector<Material>* materials = object->materials();
        if (!materials)
            continue;
        for (Material& m : *materials) {
            const std::string base = settings.texturePrefix + "_" + nameCharacters(m.name.empty() ? "unnamed" : m.name);
            m.identifier = base;
            // Tries base, then base_2, base_3 and so on, reusing an identifier whose holder looks
            // like this material, so equal materials in different objects share one declaration; a
            // second, different "steel" becomes PREFIX_steel_2.
            for (unsigned n = 2;; ++n) {
                const auto [at, added] = named.try_emplace(m.identifier, &m);
                if (added || at->second->looksLike(m))
                    break;
                m.identifier = base + "_" + std::to_string(n);
            }
        }
    }
}

void writeTextureDeclarations(std::ostream& out, const ObjectList& objects) {
    // Materials that share an identifier are declared once, from the first of them met.
    std::map<std::string, bool> declared;
    bool withoutMaterial = false;
    for (const auto& object : objects) {
        const std::vector<Material>* materials = object->materials();
        if (!materials)
            continue;
        for (const Material& m : *materials)
            if (declared.try_emplace(m.identifier, true).second)
                declare(out, m.identifier, texture(m));
        // However many meshes have faces without a material, the default texture is declared once,
        // after all material textures.
        withoutMaterial = withoutMaterial || hasFacesWithoutMaterial(*object);
    }
    if (withoutMaterial)
        declare(out, defaultTextureName(), "texture {  }");
}

} // namespace trevla
