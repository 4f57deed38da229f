#pragma once

namespace trevla {

// Character classes of the "C" locale, for byte values 0 to 255 (or EOF).
// Bytes above 127 belong to no class, whatever the current locale says.
constexpr bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool isDigit(int c) {
    return c >= '0' && c <= '9';
}
constexpr bool isLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace trevla
