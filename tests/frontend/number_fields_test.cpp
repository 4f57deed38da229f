/*
 * Checks the text functions behind the window's number edits. cleanRoundText keeps only digits, at
 * most the first three, and gives "5" when none are left. digitsAndPoints drops all but digits and
 * dots. isUnsignedNumber accepts only a whole unsigned decimal with an optional exponent.
 * cleanNumberText keeps such a number as typed; otherwise it keeps digits and dots, and uses the
 * fallback only when nothing is left.
 */
#include "frontend/number_fields.h"

#include <gtest/gtest.h>

#include <string>

namespace didodadud {
namespace number_fields_test {

struct CleanCase {
    std::string text;
    std::string cleaned;
};

// Names a failing case in the test output by its quoted text.
std::ostream& operator<<(std::ostream& out, const CleanCase& c) {
    return out << '"' << c.text << '"';
}

class RoundText : public ::testing::TestWithParam<CleanCase> {};

TEST_P(RoundText, KeepsUpToThreeDigits) {
    EXPECT_EQ(cleanRoundText(GetParam().text), GetParam().cleaned);
}

// For example, "a1b2c3d4" keeps its digits 1234 and is cut to "123". The point in "1.5" goes too,
// giving "15". A text with no digit, "" or "x", gives the default "5".
INSTANTIATE_TEST_SUITE_P(Cases, RoundText,
                         ::testing::Values(CleanCase{"5", "5"}, CleanCase{"-3", "3"}, CleanCase{"", "5"},
                                           CleanCase{"x", "5"}, CleanCase{"1a2b", "12"}, CleanCase{"1234", "123"},
                                           CleanCase{" 0 ", "0"}, CleanCase{"1.5", "15"},
                                           CleanCase{"a1b2c3d4", "123"}));

TEST(DigitsAndPoints, KeepsDigitsAndPointsInOrder) {
    // From "-1.2e-3 x.4" the signs, the e, the blank and the x drop out, and what is left joins up
    // as "1.23.4".
    EXPECT_EQ(digitsAndPoints("-1.2e-3 x.4"), "1.23.4");
    EXPECT_EQ(digitsAndPoints("abc"), "");
    EXPECT_EQ(digitsAndPoints("0123456789."), "0123456789.");
}

struct NumberCase {
    std::string text;
    bool isNumber;
};

std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    return out << '"' << c.text << '"';
}

class UnsignedNumber : public ::testing::TestWithParam<NumberCase> {};

// The whole text must match. A blank at either end, a sign, "0x" or "inf" fails, and so does an
// exponent with no digits after it. A dot needs a digit on only one side, so ".5" and "5." pass
// but "." fails.
TEST_P(UnsignedNumber, IsTheWholeTextInTheConvertersGrammar) {
    EXPECT_EQ(isUnsignedNumber(GetParam().text), GetParam().isNumber);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsignedNumber,
                         ::testing::Values(NumberCase{"0.00001", true}, NumberCase{"10", true},
                                           NumberCase{"1e-5", true}, NumberCase{"1E+05", true},
                                           NumberCase{"2.5e3", true}, NumberCase{".5", true}, NumberCase{"5.", true},
                                           NumberCase{"", false}, NumberCase{".", false}, NumberCase{"-1", false},
                                           NumberCase{"+1", false}, NumberCase{"1e", false}, NumberCase{"1e-", false},
                                           NumberCase{"1.2.3", false}, NumberCase{" 1", false}, NumberCase{"1 ", false},
                                           NumberCase{"e5", false}, NumberCase{"0x10", false},
                                           NumberCase{"inf", false}));

struct FieldCase {
    std::string text;
    std::string fallback;
    std::string cleaned;
};

std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
    return out << '"' << c.text << '"';
}

// These copies of the defaults let the cases below name their fallbacks. The defaults' own values
// are checked in the last test.
const std::string epsilon(epsilonDefault);
const std::string normalize(normalizeDefault);
const std::string optimize(optimizeDefault);
const std::string smooth(smoothDefault);

class NumberText : public ::testing::TestWithParam<FieldCase> {};

TEST_P(NumberText, KeepsNumbersAndCleansTheRest) {
    EXPECT_EQ(cleanNumberText(GetParam().text, GetParam().fallback), GetParam().cleaned);
}

// Each kind of case is traced here. "-1e-5" is no number, so it is cut to its digits and points,
// "15". "deg" leaves nothing, so the smooth fallback "60" is used. "1E5" is kept as typed, capital
// E included.
INSTANTIATE_TEST_SUITE_P(Cases, NumberText,
                         ::testing::Values(FieldCase{"0.00001", epsilon, "0.00001"}, FieldCase{"1e-5", epsilon, "1e-5"},
                                           FieldCase{"1E5", normalize, "1E5"}, FieldCase{"abc", epsilon, "0.00001"},
                                           FieldCase{"", normalize, "10"}, FieldCase{"x", optimize, "0.001"},
                                           FieldCase{"-0.001", optimize, "0.001"}, FieldCase{"1.2.3", epsilon, "1.2.3"},
                                           FieldCase{"1e-", epsilon, "1"}, FieldCase{"-1e-5", epsilon, "15"},
                                           FieldCase{" 2 ", normalize, "2"}, FieldCase{"0,5", optimize, "05"},
                                           FieldCase{"", smooth, "60"}, FieldCase{"45", smooth, "45"},
                                           FieldCase{"-30", smooth, "30"}, FieldCase{"deg", smooth, "60"},
                                           FieldCase{"22.5 deg", smooth, "22.5"}));

TEST(NumberDefaults, AreWhatTheEditsStartWith) {
    EXPECT_EQ(roundDefault, "5");
    EXPECT_EQ(epsilonDefault, "0.00001");
    EXPECT_EQ(normalizeDefault, "10");
    EXPECT_EQ(optimizeDefault, "0.001");
    EXPECT_EQ(smoothDefault, "60");
}

} // namespace
} // namespace didodadud
