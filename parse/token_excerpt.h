#pragma once

#include <string>
#include <string_view>

namespace trevla {

// The text of a token read from the input, as a message may quote it: its
// first 40 bytes, then "…" when there was more, with every byte that is not
// printable ASCII shown as \xNN, so the message stays one readable line
// whatever the file holds.
std::string tokenExcerpt(std::string_view text);

} // namespace trevla
