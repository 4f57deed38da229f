#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace didodadud {

// The window's texts are UTF-8. Its rules count characters, not bytes, as the
// user sees them: "the last four characters" of a name with an accented
// letter must not cut that letter in half.

// The byte offset at which each character of text starts, in order.
std::vector<std::size_t> characterStarts(std::string_view text);

// The first `count` characters of text (all of them when it is shorter).
std::string_view firstCharacters(std::string_view text, std::size_t count);

} // namespace didodadud
