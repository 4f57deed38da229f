#include "frontend/characters.h"

namespace didodadud {
namespace {

// A byte of the form 10xxxxxx continues a character begun before it.
bool continuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::vector<std::size_t> characterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!continuesCharacter(text[i]))
            starts.push_back(i);
    return starts;
}

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    const std::vector<std::size_t> starts = characterStarts(text);
    return count < starts.size() ? text.substr(0, starts[count]) : text;
}

} // namespace didodadud
