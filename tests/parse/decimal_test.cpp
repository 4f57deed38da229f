/*
 * Checks the number scanners of parse/decimal.h: scanReal and scanRealField against a table of
 * expected lengths, values and representability, scanReal against std::from_chars bit for bit on
 * edge and random texts, and scanInteger against a table that includes overflow. Each table feeds
 * a value-parameterized gtest suite through INSTANTIATE_TEST_SUITE_P. The operator<< overloads
 * name the failing case in gtest output. The from_chars comparison builds its own expected result:
 * it strips one sign, converts the rest and then applies the sign.
 */
#include "parse/decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace trevla {
namespace decimal_test {

// One row of the real-number table. Rows with representable false expect value 0.0, and their
// length still covers the whole number text, so "1e999" expects length 5.
struct RealCase {
    std::string text;
    bool field; // scanRealField (blanks skipped) instead of scanReal
    std::size_t length;
    double value;
    bool representable;
};

// gtest prints this when a case fails, so the message names the scanner and the exact input.
std::ostream& operator<<(std::ostream& out, const RealCase& c) {
    return out << (c.field ? "scanRealField(\"" : "scanReal(\"") << c.text << "\")";
}

class ScanReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(ScanReal, ScansTheLongestNumberPrefix) {
    const RealCase& c = GetParam();
    ScannedReal scanned = c.field ? scanRealField(c.text) : scanReal(c.text);
    EXPECT_EQ(scanned.length, c.length);
    // EXPECT_EQ on doubles uses ==, which treats -0.0 and 0.0 as equal; the signbit check below
    // tells them apart for rows like "-0" and "-1e-999".
    EXPECT_EQ(scanned.value, c.value);
    EXPECT_EQ(scanned.representable, c.representable);
    // The sign is checked only for representable rows, because overflow rows such as "-1e999"
    // expect a plain 0.0.
    if (c.representable) {
        EXPECT_EQ(std::signbit(scanned.value), std::signbit(c.value));
    }
}

// Lengths mark the longest valid prefix: "1e5.5" stops after "1e5" at 3, and "1e+" falls back to
// "1" at 1. "0x10" reads only its leading "0", and inf or nan read nothing.
const RealCase realCases[] = {
    {"12.5", false, 4, 12.5, true},
    {"+5", false, 2, 5.0, true},
    {"-5", false, 2, -5.0, true},
    {"-0", false, 2, -0.0, true},
    {".5", false, 2, 0.5, true},
    {"5.", false, 2, 5.0, true},
    {"-.5", false, 3, -0.5, true},
    {"2.5E-3x", false, 6, 2.5e-3, true},
    {"1e+5", false, 4, 1e5, true},
    {"1e", false, 1, 1.0, true},
    {"1e+", false, 1, 1.0, true},
    {"1e5.5", false, 3, 1e5, true},
    {"1.2.3", false, 3, 1.2, true},
    {"0.1", false, 3, 0.1, true},
    {"123456789012345678901234567890", false, 30, 1.2345678901234568e29, true},
    // No number at all.
    {"", false, 0, 0.0, true},
    {"-", false, 0, 0.0, true},
    {".", false, 0, 0.0, true},
    {"-.e5", false, 0, 0.0, true},
    {"e5", false, 0, 0.0, true},
    {"abc", false, 0, 0.0, true},
    {"+-1", false, 0, 0.0, true},
    {" 1", false, 0, 0.0, true},
    {"inf", false, 0, 0.0, true},
    {"-inf", false, 0, 0.0, true},
    {"nan", false, 0, 0.0, true},
    {"infinity", false, 0, 0.0, true},
    {"0x10", false, 1, 0.0, true},
    {"0X1p3", false, 1, 0.0, true},
    // Beyond a double.
    {"1e999", false, 5, 0.0, false},
    {"-1e999", false, 6, 0.0, false},
    {"1.8e308", false, 7, 0.0, false},
    {"1e99999999999999999999", false, 22, 0.0, false},
    {"1e308", false, 5, 1e308, true},
    {"1e-999", false, 6, 0.0, true},
    {"-1e-999", false, 7, -0.0, true},
    {"1e-99999999999999999999", false, 23, 0.0, true},
    {"4.9406564584124654e-324", false, 23, std::numeric_limits<double>::denorm_min(), true},
    {"0e999", false, 5, 0.0, true},
    // Leading blanks, for option arguments.
    {" \t 1.5", true, 6, 1.5, true},
    {"\n-2", true, 3, -2.0, true},
    {"   ", true, 0, 0.0, true},
    {"  x1", true, 0, 0.0, true},
    {"0.5x", true, 3, 0.5, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScanReal, ::testing::ValuesIn(realCases));

// What scanReal must give for a representable number: std::from_chars on the
// text after its sign, the sign applied afterwards.
void expectAsFromChars(const std::string& text) {
    SCOPED_TRACE(text);
    // Only one sign is stripped, so for "+-1" the text after it starts with '-', no number is
    // expected and the length stays 0.
    const std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    double expected = 0.0;
    std::size_t length = 0;
    // from_chars is called only when a digit or '.' follows the sign. On its own it would accept
    // "inf" and "nan", which the table requires scanReal to reject. It also takes no leading '+',
    // which is why the sign is stripped first.
    if (start < text.size() && (std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.')) {
        auto [end, ec] = std::from_chars(text.data() + start, text.data() + text.size(), expected);
        // Texts that from_chars reports out of range are left to the table rows, which state
        // scanReal's own result for them.
        if (ec == std::errc::result_out_of_range)
            return;
        // The length is measured from text.data(), so it includes the sign. Any other error, for
        // example on "." or "-.", means no number, with length 0 and expected value +0.0.
        if (ec == std::errc())
            length = static_cast<std::size_t>(end - text.data());
        else
            expected = 0.0;
    }
    // The sign is applied only when a number was found, so "-" expects +0.0 and "-0" expects -0.0.
    if (start == 1 && text[0] == '-' && length != 0)
        expected = -expected;
    ScannedReal scanned = scanReal(text);
    EXPECT_EQ(scanned.length, length);
    // Comparing the bit patterns catches a -0.0 against 0.0 mismatch and any last-bit rounding
    // difference that == would hide for zeros.
    std::uint64_t got = 0, want = 0;
    std::memcpy(&got, &scanned.value, sizeof got);
    std::memcpy(&want, &expected, sizeof want);
    EXPECT_EQ(got, want) << scanned.value << " against " << expected;
}

// Numbers at the edges of the one-operation conversion: mantissas around
// 2^53 and 10^19, exponents around ±22, many digits, zeros of both signs,
// cut exponents.
TEST(ScanRealExactness, EdgeCasesConvertAsFromChars) {
    // "9007199254740993" is 2^53 + 1, which no double holds, so the conversion must round it
    // correctly.
    for (const char* text : {"9007199254740992",
                             "9007199254740993",
                             "9007199254740993e-3",
                             "1e22",
                             "1e23",
                             "1e-22",
                             "1e-23",
                             "4.5e-22",
                             "123456789012345678e-22",
                             "1234567890123456789",
                             "12345678901234567890",
                             "0.1",
                             "0.3",
                             "-0",
                             "-0.0",
                             "0e999",
                             "1e",
                             "1e+",
                             "1e-",
                             "5.",
                             ".5",
                             ".",
                             "-.",
                             "1.5e3x",
                             "1E+2",
                             "2.e-1",
                             "0.0000000000000000000001",
                             "0.00000000000000000000001",
                             "3.99984204",
                             "-0.00888699095",
                             "99999999999999999999e-5",
                             "1e1000",
                             "1e-1000",
                             "00000000000000000000012"})
        expectAsFromChars(text);
}

// Random texts over the number alphabet and random doubles printed as %.12g
// and %.17g: scanReal agrees with from_chars to the bit and the length.
TEST(ScanRealExactness, RandomTextsConvertAsFromChars) {
    // The fixed seed makes every run draw the same texts.
    std::mt19937_64 random(12);
    // Digits appear several times so they dominate the draw. 'x' is a foreign character the scan
    // must stop at. sizeof - 1 leaves out the literal's terminating NUL.
    const char alphabet[] = "0123456789012345678901234567890123456789..eE-+x";
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Texts are 1 to 24 characters long.
        const std::size_t length = 1 + random() % 24;
        for (std::size_t k = 0; k < length; ++k)
            text.push_back(alphabet[random() % (sizeof alphabet - 1)]);
        expectAsFromChars(text);
    }
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        // A value in (-1, 1) scaled by 10^k, with k from -30 to 29.
        const double v = unit(random) * std::pow(10.0, static_cast<int>(random() % 60) - 30);
        char text[40];
        // Even draws print 17 significant digits and odd draws 12, so both exact and rounded texts
        // appear, some with an exponent.
        std::snprintf(text, sizeof text, i % 2 ? "%.12g" : "%.17g", v);
        expectAsFromChars(text);
    }
}

// On overflow the expected value is clamped to the int64 limit of the number's sign, and the
// length still covers every digit.
struct IntegerCase {
    std::string text;
    std::size_t length;
    std::int64_t value;
    bool overflow;
};

std::ostream& operator<<(std::ostream& out, const IntegerCase& c) {
    return out << "scanInteger(\"" << c.text << "\")";
}

class ScanInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ScanInteger, ReadsDigitsWithoutWrapping) {
    const IntegerCase& c = GetParam();
    // As the rows show, leading blanks are skipped and counted in the length ("  -12x" gives 5). A
    // blank after the sign ends the scan with nothing read ("- 1").
    ScannedInteger scanned = scanInteger(c.text);
    EXPECT_EQ(scanned.length, c.length);
    EXPECT_EQ(scanned.value, c.value);
    EXPECT_EQ(scanned.overflow, c.overflow);
}

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

// "-9223372036854775808" fits because the negative range is one larger. "9223372036854775808", one
// past the maximum, overflows and reports int64Max.
const IntegerCase integerCases[] = {
    {"42", 2, 42, false},
    {"  -12x", 5, -12, false},
    {"+7", 2, 7, false},
    {"3.9", 1, 3, false},
    {"", 0, 0, false},
    {"-", 0, 0, false},
    {" x", 0, 0, false},
    {"- 1", 0, 0, false},
    {"4294967296", 10, 4294967296, false},
    {"9223372036854775807", 19, int64Max, false},
    {"-9223372036854775808", 20, int64Min, false},
    {"9223372036854775808", 19, int64Max, true},
    {"-9223372036854775809", 20, int64Min, true},
    {"99999999999999999999", 20, int64Max, true},
    {"-99999999999999999999", 21, int64Min, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScanInteger, ::testing::ValuesIn(integerCases));

} // namespace
} // namespace trevla
