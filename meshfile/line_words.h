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
        std::size_t start = 0;
        while (start < rest_.size() && isBlank(rest_[start]))
            ++start;
        std::size_t end = start;
        while (end < rest_.size() && !isBlank(rest_[end]))
            ++end;
        std::string_view word = rest_.substr(start, end - start);
        rest_.remove_prefix(end);
        return word;
    }
    // What is left of the line behind the last word taken.
    std::string_view rest() const { return rest_; }

  private:
    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

    std::string_view rest_;
};

// A word as a message quotes it after what it says of it: a blank and the
// word in quotes (tokenExcerpt), or nothing for an empty word.
std::string quotedWord(std::string_view word);

// Reads word as a number of the converter's grammar (exact, independent of
// the locale). Reports the fault at the line and returns false when the word
// is missing, is no number, or is beyond the range of a double.
bool readRealWord(std::string_view word, double& value, unsigned line);

// Reads the next three words of the line as x, y and z (readRealWord).
bool readVectorWords(LineWords& words, Vector& v, unsigned line);

// Reads word as a whole number: an optional sign and decimal digits. Reports
// the fault at the line and returns false otherwise.
bool readIntegerWord(std::string_view word, std::int64_t& value, unsigned line);

} // namespace trevla
