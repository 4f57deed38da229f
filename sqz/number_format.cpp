#include "sqz/number_format.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace trevla {
namespace {

// "00" to "99": the digits of a number are written two at a time.
constexpr std::array<char, 200> digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the last two digits of value at [at - 2, at) and returns value / 100.
// Instantiated for 32 bits too: the divisions of most indices are cheaper so.
template <typename Unsigned> Unsigned writePairBefore(char*& at, Unsigned value) {
    at -= 2;
    std::memcpy(at, &digitPairs[static_cast<std::size_t>(value % 100 * 2)], 2);
    return static_cast<Unsigned>(value / 100);
}

// Writes the decimal digits of value, exactly `count` of them (leading zeros
// when value has fewer), ending at `end`.
template <typename Unsigned> void writeDigits(char* end, Unsigned value, int count) {
    for (; count >= 2; count -= 2)
        value = writePairBefore(end, value);
    if (count == 1)
        *--end = static_cast<char>('0' + value % 10);
}

constexpr std::array<std::uint64_t, 20> integerPowers = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// Decimal digits of value: its binary width times log10 2 gives the count
// or one less. (Setting the lowest bit never crosses a power of ten, and
// gives 0 its one digit.)
int digitCount(std::uint64_t value) {
    value |= 1;
    const int estimate = (std::bit_width(value) * 1233) >> 12;
    return estimate + (value >= integerPowers[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

// Powers of ten a double holds exactly.
constexpr double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The 12 significant digits of a magnitude in [1e-10, 1e12) as an integer in
// [10^11, 10^12), and the decimal exponent of the first, both as %.12g rounds
// them. The magnitude is scaled by 10^k with 0 <= k <= 22, one correctly
// rounded product that lies within 2^-14 of the exact one; its nearest
// integer is then the exactly rounded one unless its fraction lies that near
// one half. False in that rare case and outside the range.
bool twelveDigits(double magnitude, std::uint64_t& digits, int& exponent) {
    if (!(magnitude >= 1e-10 && magnitude < 1e12))
        return false;
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binary = static_cast<int>(bits >> 52) - 1023;
    // floor(binary * log10 2): the exponent of the magnitude or one less.
    exponent = (binary * 78913) >> 18;
    double scaled = magnitude * exactPowers[11 - exponent];
    if (scaled >= 1e12) {
        ++exponent;
        scaled = magnitude * exactPowers[11 - exponent];
    }
    const double whole = static_cast<double>(static_cast<std::uint64_t>(scaled));
    const double fraction = scaled - whole;
    if (fraction > 0.5 - 0x1p-12 && fraction < 0.5 + 0x1p-12)
        return false;
    digits = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (digits == 1'000'000'000'000) {
        digits /= 10;
        ++exponent;
    }
    return true;
}

// `digits` holds 12 significant digits with trailing zeros; `last` is the
// position of the last one that is not zero.
char* writeExponential(char* at, const char* digits, int last, int exponent) {
    *at++ = digits[0];
    if (last > 0) {
        *at++ = '.';
        std::memcpy(at, digits + 1, static_cast<std::size_t>(last));
        at += last;
    }
    *at++ = 'e';
    *at++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    writeDigits(at + 2, static_cast<std::uint64_t>(magnitude), 2);
    return at + 2;
}

char* writeFixed(char* at, const char* digits, int last, int exponent) {
    if (exponent < 0) {
        *at++ = '0';
        *at++ = '.';
        std::memset(at, '0', static_cast<std::size_t>(-exponent - 1));
        at += -exponent - 1;
        std::memcpy(at, digits, static_cast<std::size_t>(last + 1));
        return at + last + 1;
    }
    std::memcpy(at, digits, static_cast<std::size_t>(exponent + 1));
    at += exponent + 1;
    if (last > exponent) {
        *at++ = '.';
        std::memcpy(at, digits + exponent + 1, static_cast<std::size_t>(last - exponent));
        at += last - exponent;
    }
    return at;
}

// %.12g for the values twelveDigits covers: fixed notation for exponents from
// -4 to 11, else exponential, trailing zeros of the fraction left out.
char* formatTwelveDigits(char* at, bool negative, std::uint64_t value, int exponent) {
    // Two halves of six digits each fit 32 bits; the second is six zeros
    // for the short decimals files mostly hold.
    const auto high = static_cast<std::uint32_t>(value / 1'000'000);
    const auto low = static_cast<std::uint32_t>(value % 1'000'000);
    char digits[12];
    writeDigits(digits + 6, high, 6);
    int last = 11;
    if (low != 0) {
        writeDigits(digits + 12, low, 6);
    } else {
        std::memset(digits + 6, '0', 6);
        last = 5;
    }
    while (digits[last] == '0')
        --last;
    if (negative)
        *at++ = '-';
    if (exponent < -4 || exponent >= 12)
        return writeExponential(at, digits, last, exponent);
    return writeFixed(at, digits, last, exponent);
}

} // namespace

char* formatReal(char* at, double value) {
    if (value == 0) {
        if (std::signbit(value))
            *at++ = '-';
        *at++ = '0';
        return at;
    }
    std::uint64_t digits;
    int exponent;
    const bool negative = value < 0;
    if (twelveDigits(negative ? -value : value, digits, exponent))
        return formatTwelveDigits(at, negative, digits, exponent);
    return std::to_chars(at, at + numberRoom, value, std::chars_format::general, 12).ptr;
}

char* formatInteger(char* at, std::int64_t value) {
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) {
        *at++ = '-';
        magnitude = 0 - magnitude;
    }
    const int count = digitCount(magnitude);
    if (magnitude <= UINT32_MAX)
        writeDigits(at + count, static_cast<std::uint32_t>(magnitude), count);
    else
        writeDigits(at + count, magnitude, count);
    return at + count;
}

char* formatCoordinates(char* at, double x, double y, double z) {
    at = formatReal(at, x);
    *at++ = ',';
    at = formatReal(at, y);
    *at++ = ',';
    return formatReal(at, z);
}

void writeText(std::ostream& out, const char* begin, const char* end) {
    if (std::streambuf* buffer = out.rdbuf())
        buffer->sputn(begin, end - begin);
}

void writeRealValue(std::ostream& out, double value) {
    char text[numberRoom + 1];
    char* end = formatReal(text, value);
    *end++ = ',';
    writeText(out, text, end);
}

void writeIntegerValue(std::ostream& out, std::int64_t value) {
    char text[numberRoom + 1];
    char* end = formatInteger(text, value);
    *end++ = ',';
    writeText(out, text, end);
}

void endLine(std::ostream& out) {
    if (std::streambuf* buffer = out.rdbuf()) {
        buffer->sputc('\n');
        buffer->pubsync();
    }
}

} // namespace trevla
