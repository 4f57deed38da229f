#pragma once

#include "core/object.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace trevla {

// The blank-separated words of one line of a text mesh file.
class LineWords {
  public:
    explicit LineWords(std::string_view line) : rest_(line) {}

    // The next word; empty when the line holds no more.
    std::string_view next() {
        skipBlanks();
        std::size_t end = 0;
        while (end < rest_.size() && !isBlank(rest_[end]))
            ++end;
        std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return word;
    }
    // What is left of the line behind the last word taken.
    std::string_view rest() const { return rest_; }

    // For a reader that scans a word itself: passes the blanks before the
    // next word, and then the first count characters of the rest.
    void skipBlanks() {
        std::size_t start = 0;
        while (start < rest_.size() && isBlank(rest_[start]))
            ++start;
        rest_.remove_prefix(start);
    }
    void pass(std::size_t count) { rest_.remove_prefix(count); }

    // Every blank lies at or below ' ', so most characters take one test.
    static bool isBlank(char c) { return c <= ' ' && (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'); }

  private:
    std::string_view rest_;
};

// A word as a message quotes it after what it says of it: a blank and the
// word in quotes (tokenExcerpt), or nothing for an empty word.
std::string quotedWord(std::string_view word);

// Reads word as a number of the converter's grammar (exact, independent of
// the locale). Reports the fault at the line and returns false when the word
// is missing, is no number, or is beyond the range of a double.
bool readRealWord(std::string_view word, double& value, unsigned line);

// Reads the next word of the line as readRealWord does, scanning it once.
bool readNextReal(LineWords& words, double& value, unsigned line);

// Reads the next three words of the line as x, y and z (readNextReal).
bool readVectorWords(LineWords& words, Vector& v, unsigned line);

// Reads word as a whole number: an optional sign and decimal digits. Reports
// the fault at the line and returns false otherwise.
bool readIntegerWord(std::string_view word, std::int64_t& value, unsigned line);

} // namespace trevla
