#pragma once

#include "core/material.h"

#include <string>
#include <string_view>
#include <vector>

namespace trevla {

// Reads the materials of a material library (.mtl text): newmtl, and of each
// material Kd (colour), d or Tr (opacity), Ks and Ns (highlight) and map_Kd
// (image). Every other statement is passed over; a statement whose values
// are no numbers is passed over with one line naming its line in the file
// `shownName`.
std::vector<Material> readMaterialLibrary(std::string_view text, const std::string& shownName);

// The file name of a map statement's words: the options before it (-s 1 1
// 1, -clamp on, ...) passed over, backslashes read as slashes, a leading
// "./" dropped.
std::string mapFileName(std::string_view words);

} // namespace trevla
