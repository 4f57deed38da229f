#include "meshfile/line_words.h"

#include "core/messages.h"
#include "parse/decimal.h"
#include "parse/token_excerpt.h"

#include <charconv>

namespace trevla {

namespace {

// Binary bytes read as text would garble the message; such a word is left out.
bool printable(std::string_view word) {
    for (char c : word)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

} // namespace

bool lineFault(unsigned line, std::string_view what, std::string_view word) {
    if (word.empty() || !printable(word))
        reportError("Error at line %u: %s\n", line, what);
    else
        reportError("Error at line %u: %s '%s'\n", line, what, tokenExcerpt(word));
    return false;
}

bool readRealWord(std::string_view word, double& value, unsigned line) {
    if (word.empty()) {
        reportError("Error at line %u: number expected at the end of the line\n", line);
        return false;
    }
    ScannedReal number = scanReal(word);
    if (number.length != word.size())
        return lineFault(line, "number expected, found", word);
    if (!number.representable)
        return lineFault(line, "number out of range:", word);
    value = number.value;
    return true;
}

bool readVectorWords(LineWords& words, Vector& v, unsigned line) {
    return readRealWord(words.next(), v.x, line) && readRealWord(words.next(), v.y, line) &&
           readRealWord(words.next(), v.z, line);
}

bool readIntegerWord(std::string_view word, std::int64_t& value, unsigned line) {
    if (word.empty()) {
        reportError("Error at line %u: whole number expected at the end of the line\n", line);
        return false;
    }
    std::string_view digits = !word.empty() && word[0] == '+' ? word.substr(1) : word;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return lineFault(line, "whole number expected, found", word);
    return true;
}

} // namespace trevla
