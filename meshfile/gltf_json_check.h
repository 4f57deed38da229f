#pragma once

#include <string>
#include <string_view>

namespace trevla {

// Checks the JSON text of a glTF file (or a GLB's JSON chunk) before it is
// parsed: its arrays and objects may nest at most maxJsonDepth deep (the
// parser recurses once per level, and no real file comes near), no
// "byteOffset" may be negative (the parser would read it as 0), the asset's
// version must be 2.x and the top-level collections arrays (glTF 1.0 has
// objects there), and no Draco or meshopt compression may be named
// (their data only their own decoders read). Reports the first fault as
// "Error in NAME: ..." and returns false.
constexpr unsigned maxJsonDepth = 256;
bool checkGltfJson(std::string_view json, const std::string& name);

} // namespace trevla
