#pragma once

#include <string>
#include <string_view>

namespace trevla {

// Appends a byte to a message as \xNN (two lowercase hex digits), the form in
// which messages show bytes they must not print as they are.
void appendByteEscape(std::string& out, unsigned char byte);

// A file name as messages print it: control characters (below 0x20, and
// 0x7F) as \xNN, so a name stays on its line; every other byte, UTF-8
// included, as it is.
std::string shownFileName(std::string_view name);

} // namespace trevla
