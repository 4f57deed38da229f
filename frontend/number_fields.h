#pragma once

#include <string>
#include <string_view>

namespace didodadud {

// What the number edits hold at start, and what a text without anything
// usable becomes.
inline constexpr std::string_view roundDefault = "5";
inline constexpr std::string_view epsilonDefault = "0.00001";
inline constexpr std::string_view normalizeDefault = "10";
inline constexpr std::string_view optimizeDefault = "0.001";
inline constexpr std::string_view smoothDefault = "60";

// The count of decimals: the first three digits of text, other characters
// passed over; roundDefault when there is no digit.
std::string cleanRoundText(std::string_view text);

// The digits and points of text, in order.
std::string digitsAndPoints(std::string_view text);

// True when the whole text is a number in the converter's grammar without a
// sign: digits with an optional point, and an optional exponent ("1e-5").
bool isUnsignedNumber(std::string_view text);

// The text of a real-valued number edit made usable: an unsigned number stays
// as it is (stripping "1e-5" to "15" would multiply an epsilon by 1.5
// million); anything else keeps only its digits and points, or becomes
// `fallback` when none are left. No range is checked.
std::string cleanNumberText(std::string_view text, std::string_view fallback);

} // namespace didodadud
