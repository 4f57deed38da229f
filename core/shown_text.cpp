/*
 * Prepares bytes for messages: control bytes become \xNN escapes, and every other byte passes
 * through unchanged.
 */
#include "core/shown_text.h"

namespace trevla {

void appendByteEscape(std::string& out, unsigned char byte) {
    constexpr char digits[] = "0123456789abcdef";
    out += "\\x";
    // The high nibble comes first, then the low one: byte 0x1B gives \x1b.
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

std::string shownFileName(std::string_view name) {
    std::string shown;
    shown.reserve(name.size());
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            appendByteEscape(shown, byte);
        else
            shown += c;
    }
    return shown;
}

} // namespace trevla
