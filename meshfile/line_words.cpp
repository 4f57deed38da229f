/*
 * Turns the words of one line of a text mesh file into numbers, reporting each fault against the
 * line's number. readNextReal scans the rest of the line in place and only falls back to
 * readRealWord on the next whole word when that scan fails, so a message always quotes the whole
 * offending word.
 */
#include "meshfile/line_words.h"

#include "core/messages.h"
#include "parse/decimal.h"
#include "parse/token_excerpt.h"

#include <charconv>

namespace trevla {

std::string quotedWord(std::string_view word) {
    return word.empty() ? std::string() : " '" + tokenExcerpt(word) + "'";
}

bool readRealWord(std::string_view word, double& value, unsigned line) {
    if (word.empty())
        return reportLineError(line, "number expected at the end of the line\n");
    ScannedReal number = scanReal(word);
    if (number.length != word.size())
        return reportLineError(line, "number expected, found '%s'\n", tokenExcerpt(word));
    if (!number.representable)
        return reportLineError(line, "number out of range: '%s'\n", tokenExcerpt(word));
    value = number.value;
    return true;
}

bool readNextReal(LineWords& words, double& value, unsigned line) {
    words.skipBlanks();
    const std::string_view rest = words.rest();
    const ScannedReal number = scanReal(rest);
    // A scan counts only when it stops at a blank or at the end of the line; a scan that stops
    // inside a word passes that word to readRealWord, which reports it as no number.
    const bool wholeWord =
        number.length != 0 && (number.length == rest.size() || LineWords::isBlank(rest[number.length]));
    if (!wholeWord || !number.representable)
        return readRealWord(words.next(), value, line);
    value = number.value;
    words.pass(number.length);
    return true;
}

bool readVectorWords(LineWords& words, Vector& v, unsigned line) {
    return readNextReal(words, v.x, line) && readNextReal(words, v.y, line) && readNextReal(words, v.z, line);
}

bool readIntegerWord(std::string_view word, std::int64_t& value, unsigned line) {
    if (word.empty())
        return reportLineError(line, "whole number expected at the end of the line\n");
    // from_chars accepts no leading plus, so one is stripped here; a minus stays for from_chars. A
    // value beyond 64 bits sets error and is reported like a non-number.
    std::string_view digits = !word.empty() && word[0] == '+' ? word.substr(1) : word;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return reportLineError(line, "whole number expected, found '%s'\n", tokenExcerpt(word));
    return true;
}

} // namespace trevla
