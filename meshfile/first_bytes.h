#pragma once

#include <string_view>

namespace trevla {

// Whether the first bytes of an input mark it as a file of one format, one
// test for each row of the format table that has such a mark. Each looks
// only at the bytes given (the start of the input, which may be cut short)
// and needs no more than the first line or the first kilobytes.

// An OBJ file: a line that starts with "v " or "f " (a vertex or a face).
bool looksLikeObj(std::string_view head);
// An ASCII STL file: the word "solid" first.
bool looksLikeStl(std::string_view head);
// A PLY file: "ply" alone on the first line (or as the whole input).
bool looksLikePly(std::string_view head);
// An OFF file: a first word of "OFF", with the letters that declare colours,
// normals, texture coordinates or dimensions before it (COFF, NOFF, STOFF, 4OFF).
bool looksLikeOff(std::string_view head);
// A glTF file: a JSON object that names its "asset".
bool looksLikeGltf(std::string_view head);
// A GLB file: the magic "glTF" in its first four bytes.
bool looksLikeGlb(std::string_view head);

} // namespace trevla
