#pragma once

#include "core/object.h"

#include <ostream>
#include <string>

namespace trevla {

// The textures written for materials are named PREFIX_MATERIAL: the output
// file's base name and the material's name, every character but letters,
// digits and '_' made '_'. The prefix begins with a capital letter (a "T"
// is put before one that begins with no letter), so no name is one of
// POV-Ray's keywords, which have none; standard output's prefix is "Trevla".
// Faces without a material in a mesh with materials take PREFIX_default.

// The prefix for an output file's name; "Trevla" for an empty name.
std::string textureNamePrefix(const std::string& outputName);

// Names the materials of every object with settings.texturePrefix: a
// material that looks like an earlier one of the same name takes its name,
// one that looks different the name with "_2", "_3", ... added.
void nameTextures(ObjectList& objects);

// Declares each named texture once, each inside #ifndef (NAME) ... #end so a
// declaration before the output's #include stands over it, and the default
// texture when a mesh has faces without a material.
void writeTextureDeclarations(std::ostream& out, const ObjectList& objects);

} // namespace trevla
