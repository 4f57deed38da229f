#include "parse/decimal.h"

#include "parse/char_class.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace trevla {
namespace {

// Decimal order of magnitude of a number written without sign, used only to
// tell an overflow from an underflow when the conversion is out of range.
long long decimalOrder(std::string_view number) {
    std::size_t exponentAt = number.find_first_of("eE");
    std::string_view digits = number.substr(0, exponentAt);
    std::size_t point = digits.find('.');
    std::string_view whole = digits.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
    long long order = 0;
    std::size_t firstSignificant = whole.find_first_not_of('0');
    if (firstSignificant != std::string_view::npos)
        order = static_cast<long long>(whole.size() - firstSignificant);
    else
        order = -static_cast<long long>(fraction.find_first_not_of('0'));
    if (exponentAt != std::string_view::npos) {
        const std::int64_t bound = 1'000'000'000'000;
        std::int64_t exponent = scanInteger(number.substr(exponentAt + 1)).value;
        order += exponent > bound ? bound : exponent < -bound ? -bound : exponent;
    }
    return order;
}

// Powers of ten that a double holds exactly.
constexpr double exactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads the digits from p on into mantissa and counts them, up to 19 digits
// in all (so the mantissa stays below 10^19). False when more follow.
bool takeDigits(const char*& p, const char* last, std::uint64_t& mantissa, int& count, int taken) {
    const char* const first = p;
    const char* const bound = p + std::min<std::ptrdiff_t>(last - p, 19 - taken);
    for (; p != bound; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9)
            break;
        mantissa = mantissa * 10 + digit;
    }
    count = static_cast<int>(p - first);
    return p == last || !isDigit(*p);
}

// The common case of a number without sign, converted by one exact
// operation: when the digits form an integer m of at most 2^53 and the
// decimal exponent e lies within ±22, m and 10^|e| are both exact doubles,
// so m * 10^e or m / 10^-e is the correctly rounded value, the one from_chars
// gives. Accepts the grammar from_chars reads and returns the end of the
// number, or null when the number lies outside this case.
const char* exactDecimal(const char* p, const char* last, double& value) {
    std::uint64_t mantissa = 0;
    int digits = 0;
    if (!takeDigits(p, last, mantissa, digits, 0))
        return nullptr;
    int fraction = 0;
    if (p != last && *p == '.') {
        ++p;
        if (!takeDigits(p, last, mantissa, fraction, digits))
            return nullptr;
    }
    if (digits + fraction == 0)
        return nullptr;
    int exponent = -fraction;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negative = q != last && *q == '-';
        if (q != last && (*q == '-' || *q == '+'))
            ++q;
        if (q != last && isDigit(*q)) {
            int written = 0;
            for (; q != last && isDigit(*q); ++q) {
                if (written >= 1000)
                    return nullptr;
                written = written * 10 + (*q - '0');
            }
            exponent += negative ? -written : written;
            p = q;
        }
    }
    if (mantissa > (std::uint64_t{1} << 53) || exponent < -22 || exponent > 22)
        return nullptr;
    const double m = static_cast<double>(mantissa);
    value = exponent < 0 ? m / exactPowers[-exponent] : m * exactPowers[exponent];
    return p;
}

} // namespace

// from_chars reads the grammar of the number scanner once its sign is taken
// off and a digit or a point is known to follow: digits with an optional
// point, then an exponent only when digits follow its letter and sign.
ScannedReal scanReal(std::string_view text) {
    ScannedReal result;
    std::size_t start = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        start = 1;
    }
    if (start == text.size() || !(isDigit(text[start]) || text[start] == '.'))
        return result;
    const char* const first = text.data() + start;
    if (const char* end = exactDecimal(first, text.data() + text.size(), result.value)) {
        if (negative)
            result.value = -result.value;
        result.length = static_cast<std::size_t>(end - text.data());
        return result;
    }
    auto [end, ec] = std::from_chars(first, text.data() + text.size(), result.value);
    if (ec == std::errc::invalid_argument)
        return result;
    if (ec == std::errc::result_out_of_range) {
        result.value = 0.0;
        result.representable = decimalOrder(std::string_view(first, static_cast<std::size_t>(end - first))) <= 0;
    }
    if (negative)
        result.value = -result.value;
    result.length = static_cast<std::size_t>(end - text.data());
    return result;
}

ScannedReal scanRealField(std::string_view text) {
    std::size_t blanks = 0;
    while (blanks < text.size() && isSpace(text[blanks]))
        ++blanks;
    ScannedReal result = scanReal(text.substr(blanks));
    if (result.length != 0)
        result.length += blanks;
    return result;
}

ScannedInteger scanInteger(std::string_view text) {
    ScannedInteger result;
    std::size_t p = 0;
    while (p < text.size() && isSpace(text[p]))
        ++p;
    bool negative = false;
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
        negative = text[p] == '-';
        ++p;
    }
    // The magnitude of the lowest int64 is one more than that of the highest.
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1u : 0u);
    std::size_t firstDigit = p;
    std::uint64_t magnitude = 0;
    for (; p < text.size() && isDigit(text[p]); ++p) {
        unsigned digit = static_cast<unsigned>(text[p] - '0');
        if (magnitude > (limit - digit) / 10) {
            result.overflow = true;
            magnitude = limit;
        } else if (!result.overflow) {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (p == firstDigit)
        return result;
    result.length = p;
    result.value = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    return result;
}

bool narrowToInt32(std::int64_t wide, std::int32_t& value) {
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(wide);
    return true;
}

} // namespace trevla
