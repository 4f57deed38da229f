#pragma once

#include <string>
#include <string_view>

namespace trevla {

// After the glTF parser refused a file, finds a buffer whose byteLength
// differs from the bytes its base64 data: URI holds (the parser only says it
// failed to decode the URI) and reports it as "Error in NAME: buffer N has a
// byteLength of B, but its data: URI holds D bytes". Returns whether it
// reported one. `json` is the file's JSON text, already checked for depth.
bool reportDataUriLength(std::string_view json, const std::string& name);

} // namespace trevla
