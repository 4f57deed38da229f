#pragma once

#include <cstdint>
#include <string_view>

namespace trevla {

// The one number grammar of the converter: an optional sign, digits with an
// optional decimal point (at least one digit), and an optional exponent
// (e or E, an optional sign, at least one digit). No blanks, no inf, nan or
// hexadecimal. Conversion is exact and independent of the C locale.
struct ScannedReal {
    std::size_t length = 0;    // characters that formed the number; 0 when none
    double value = 0.0;        // the value; 0 when no number was formed
    bool representable = true; // false when the magnitude is beyond a double
};

// Scans the longest prefix of text that forms a number. A value too small for
// a double becomes a signed zero; one too large is reported as not
// representable (value 0).
ScannedReal scanReal(std::string_view text);

// As scanReal, after skipping leading white space; length counts the blanks.
ScannedReal scanRealField(std::string_view text);

struct ScannedInteger {
    std::size_t length = 0; // characters read, blanks and sign included; 0 when no digit
    std::int64_t value = 0; // saturated at the 64-bit limits
    bool overflow = false;  // true when the digits did not fit in 64 bits
};

// Reads optional white space, an optional sign, then decimal digits up to the
// first non-digit, as atol does but without wrapping around.
ScannedInteger scanInteger(std::string_view text);

// Narrows a 64-bit integer to 32 bits; false, leaving value alone, when it
// lies outside the 32-bit range.
bool narrowToInt32(std::int64_t wide, std::int32_t& value);

} // namespace trevla
