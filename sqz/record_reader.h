#pragma once

#include "parse/parser.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace trevla {

// The word lists of every SQZ reader: the one separator "," and no keywords.
const std::vector<std::string>& sqzSeparators();
const std::vector<std::string>& sqzKeywords();

// The reading conventions of SQZ records, on the one tokenizer of an SQZ
// input (the separator "," and no keywords): values are single tokens, each
// followed by a comma. Every read operation returns false after reporting
// the fault with its line, a value running into the end of the input as a
// record cut off; numbers are read into 64 bits and checked before they are
// narrowed. A word inside a record
// (as the x10 of 0x10, or nan) is a fault, not something to pass over.
class RecordReader {
  public:
    explicit RecordReader(Parser& parser) : parser_(parser) { parser_.wordTokens = true; }

    // The integer at the start of the next token's text (0 when none); a
    // number written with a point or an exponent is refused.
    bool readInteger(std::int64_t& value);
    // An integer that fits in 32 bits; one beyond is reported as out of range.
    bool readInt32(std::int32_t& value);
    // A count: an integer from 0 to 2^32 - 1.
    bool readCount(std::uint32_t& value);
    // An index into a table of `size` entries, written as the index plus
    // `offset`; a 0 when offset is 1 is refused as a misplaced strip break.
    bool readIndex(std::uint32_t& index, std::size_t size, unsigned offset);
    // A real: the value of the longest prefix of the next token that forms
    // a number (0 when none does).
    bool readReal(double& value);
    // Three coordinates, with commas or blanks between them.
    bool readPoint(Vector& point);
    // readInteger, readIndex or readPoint and then expectComma, with the
    // same results and reports; a value written plainly (blanks, digits,
    // the comma) is read from the input's window in place.
    bool readIntegerComma(std::int64_t& value);
    bool readIndexComma(std::uint32_t& index, std::size_t size, unsigned offset);
    bool readPointComma(Vector& point);
    // Takes the next token; unless it is the comma, reports "Error at line
    // N: ',' expected " (or a record cut off by the end) and fails.
    bool expectComma();

    // Report a point number outside the point block, or a count beyond
    // 32 bits, and return false.
    bool reportBadIndex(std::int64_t number);
    bool reportBadCount(std::int64_t count);
    // Reports "Error at line N: ',' expected " for the given line and returns
    // false.
    bool reportMissingComma(unsigned line);

    InputSource& input() const { return parser_.input(); }

    // Room to reserve for `count` values of which each takes at least
    // leastBytes characters: the count, bounded by what the input file can
    // hold (by 65536 when its size is unknown), so that a count in a file
    // never decides an allocation by itself.
    std::size_t reservation(std::uint64_t count, unsigned leastBytes) const;

  private:
    bool reportCutOff();
    bool checkIndex(std::int64_t number, std::uint32_t& index, std::size_t size, unsigned offset);
    bool takePlainInteger(std::int64_t& value);
    bool takePlainPoint(Vector& point);
    bool reportWord(const Parser::Token& token);

    Parser& parser_;
};

} // namespace trevla
