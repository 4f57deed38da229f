#pragma once

#include <string>
#include <string_view>

namespace trevla {

// The text of a token read from the input, as a message may quote it: at
// most 40 characters, then "…" when there was more, with control characters
// shown as '?' so the message stays one line.
std::string tokenExcerpt(std::string_view text);

} // namespace trevla
