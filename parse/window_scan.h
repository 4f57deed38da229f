#pragma once

#include "parse/char_class.h"

namespace trevla {

// Scans over characters of the input window in place, as the tokenizer
// scans them.

// Passes over the blanks the tokenizer passes over before a token, counting
// the newlines; stops at a CR, which the tokenizer counts on its own.
inline const char* skipBlanks(const char* p, const char* end, unsigned& lines) {
    while (p != end && isSpace(*p) && *p != '\r') {
        lines += *p == '\n';
        ++p;
    }
    return p;
}

// Where the number that starts at p (with a digit, '-' or '.') ends: digits,
// one decimal point, an exponent after a digit with an optional '-'.
// digitSeen says whether a digit was met. Null when the scan runs into end
// or meets an exponent's '+': such a number is read character by character.
inline const char* numberEnd(const char* p, const char* end, bool& digitSeen) {
    digitSeen = isDigit(*p);
    bool dotSeen = *p == '.', expSeen = false;
    for (++p; p != end; ++p) {
        const char d = *p;
        if ((d == 'e' || d == 'E') && digitSeen && !expSeen) {
            if (p + 1 == end || p[1] == '+')
                return nullptr;
            expSeen = true;
            if (p[1] == '-')
                ++p;
        } else if (isDigit(d)) {
            digitSeen = true;
        } else if (d == '.' && !dotSeen) {
            dotSeen = true;
        } else {
            return p;
        }
    }
    return nullptr;
}

} // namespace trevla
