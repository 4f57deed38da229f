/*
 * Builds the form of a token that error messages quote: a fixed count of bytes, each byte outside
 * printable ASCII escaped, and a trailing mark when bytes were cut.
 */
#include "parse/token_excerpt.h"

#include "core/shown_text.h"

namespace trevla {
namespace {

constexpr std::size_t excerptLength = 40;

bool isPrintableAscii(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7F;
}

} // namespace

std::string tokenExcerpt(std::string_view text) {
    // substr clamps, so a token shorter than excerptLength is kept whole. The cut counts bytes, so
    // a multibyte character at the cut is split and its kept bytes are escaped.
    const std::string_view kept = text.substr(0, excerptLength);
    std::string excerpt;
    excerpt.reserve(kept.size());
    for (char c : kept) {
        const auto byte = static_cast<unsigned char>(c);
        if (isPrintableAscii(byte))
            excerpt += c;
        else
            appendByteEscape(excerpt, byte);
    }
    if (kept.size() < text.size())
        excerpt += "\u2026";
    return excerpt;
}

} // namespace trevla
