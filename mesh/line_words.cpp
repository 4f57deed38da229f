/*
 * Reports read errors with their line number and converts single words to numbers. Each failure
 * prints one message and returns false, so callers can chain reads with &&.
 */
#include "mesh/line_words.h"

#include "engine/messages.h"
#include "parse/decimal.h"

#include <charconv>

namespace trevla {

// Always returns false, so a caller can write return lineFault(...).
bool lineFault(unsigned line, std::string_view what, std::string_view word) {
    if (word.empty())
        reportError("Error at line %u: %s\n", line, what);
    else
        reportError("Error at line %u: %s '%s'\n", line, what, word);
    return false;
}

bool readRealWord(std::string_view word, double& value, unsigned line) {
    if (word.empty()) {
        reportError("Error at line %u: number expected at the end of the line\n", line);
        return false;
    }
    ScannedReal number = scanReal(word);
    // The whole word must be the number: a scan that stops before the word's end rejects it.
    if (number.length != word.size()) {
        reportError("Error at line %u: number expected, found '%s'\n", line, word);
        return false;
    }
    if (!number.representable) {
        reportError("Error at line %u: number out of range: '%s'\n", line, word);
        return false;
    }
    value = number.value;
    return true;
}

// Reads x, y and z in order and stops at the first failure, leaving the coordinates read before it
// in v.
bool readVectorWords(LineWords& words, Vector& v, unsigned line) {
    return readRealWord(words.next(), v.x, line) && readRealWord(words.next(), v.y, line) &&
           readRealWord(words.next(), v.z, line);
}

bool readIntegerWord(std::string_view word, std::int64_t& value, unsigned line) {
    if (word.empty()) {
        reportError("Error at line %u: whole number expected at the end of the line\n", line);
        return false;
    }
    // from_chars accepts a leading minus but not a plus, so one '+' is stripped first: "+12" reads
    // as 12.
    std::string_view digits = !word.empty() && word[0] == '+' ? word.substr(1) : word;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A value beyond the range of int64 also fails here and is reported as a malformed whole
    // number.
    if (error != std::errc() || end != digits.data() + digits.size()) {
        reportError("Error at line %u: whole number expected, found '%s'\n", line, word);
        return false;
    }
    return true;
}

} // namespace trevla
