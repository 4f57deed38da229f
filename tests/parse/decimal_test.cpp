#include "parse/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace trevla {
namespace {

struct RealCase {
    std::string text;
    bool field; // scanRealField (blanks skipped) instead of scanReal
    std::size_t length;
    double value;
    bool representable;
};

std::ostream& operator<<(std::ostream& out, const RealCase& c) {
    return out << (c.field ? "scanRealField(\"" : "scanReal(\"") << c.text << "\")";
}

class ScanReal : public ::testing::TestWithParam<RealCase> {};

TEST_P(ScanReal, ScansTheLongestNumberPrefix) {
    const RealCase& c = GetParam();
    ScannedReal scanned = c.field ? scanRealField(c.text) : scanReal(c.text);
    EXPECT_EQ(scanned.length, c.length);
    EXPECT_EQ(scanned.value, c.value);
    EXPECT_EQ(scanned.representable, c.representable);
    if (c.representable) {
        EXPECT_EQ(std::signbit(scanned.value), std::signbit(c.value));
    }
}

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
    ScannedInteger scanned = scanInteger(c.text);
    EXPECT_EQ(scanned.length, c.length);
    EXPECT_EQ(scanned.value, c.value);
    EXPECT_EQ(scanned.overflow, c.overflow);
}

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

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
