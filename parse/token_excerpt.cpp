#include "parse/token_excerpt.h"

namespace trevla {
namespace {

constexpr std::size_t excerptLength = 40;

bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string tokenExcerpt(std::string_view text) {
    std::size_t length = text.size();
    if (length > excerptLength) {
        length = excerptLength;
        while (length > 0 && continuesCharacter(text[length]))
            --length;
    }
    std::string excerpt(text.substr(0, length));
    for (char& c : excerpt)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    if (length < text.size())
        excerpt += "\u2026";
    return excerpt;
}

} // namespace trevla
