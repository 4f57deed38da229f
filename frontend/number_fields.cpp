#include "frontend/number_fields.h"

#include "parse/char_class.h"
#include "parse/decimal.h"

namespace didodadud {
namespace {

constexpr std::size_t roundDigitsKept = 3;

using trevla::isDigit;

} // namespace

std::string cleanRoundText(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (digits.size() == roundDigitsKept)
            break;
        if (isDigit(c))
            digits.push_back(c);
    }
    return digits.empty() ? std::string(roundDefault) : digits;
}

std::string digitsAndPoints(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (isDigit(c) || c == '.')
            kept.push_back(c);
    return kept;
}

// The converter reads its options with scanReal, so asking it keeps the
// window's idea of a number the same as the converter's.
bool isUnsignedNumber(std::string_view text) {
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.'))
        return false;
    return trevla::scanReal(text).length == text.size();
}

std::string cleanNumberText(std::string_view text, std::string_view fallback) {
    if (isUnsignedNumber(text))
        return std::string(text);
    std::string kept = digitsAndPoints(text);
    return kept.empty() ? std::string(fallback) : kept;
}

} // namespace didodadud
