#include "sqz/record_reader.h"

#include "core/messages.h"
#include "parse/decimal.h"
#include "parse/token_excerpt.h"
#include "parse/window_scan.h"

#include "parse/char_class.h"

#include <algorithm>

namespace trevla {

const std::vector<std::string>& sqzSeparators() {
    static const std::vector<std::string> list{","};
    return list;
}

const std::vector<std::string>& sqzKeywords() {
    static const std::vector<std::string> none;
    return none;
}

bool RecordReader::reportCutOff() {
    reportLineError(input().line, "the record is cut off by the end of the input\n");
    return false;
}

bool RecordReader::reportWord(const Parser::Token& token) {
    reportLineError(input().line, "'%s' is not a number\n", tokenExcerpt(token.text));
    return false;
}

bool RecordReader::reportBadIndex(std::int64_t number) {
    reportLineError(input().line, "point number %d is not in the point block\n", static_cast<long long>(number));
    return false;
}

bool RecordReader::reportBadCount(std::int64_t count) {
    reportLineError(input().line, "invalid count %d\n", static_cast<long long>(count));
    return false;
}

bool RecordReader::reportMissingComma(unsigned line) {
    reportLineError(line, "'%s' expected %s\n", ",", "");
    return false;
}

namespace {

// The most digits a plain integer may have: 18 always fit in 64 bits.
constexpr int plainDigits = 18;

// From p: an optional '-', 1 to plainDigits digits and a comma, all before
// end. Returns the place after the comma, or nullptr when the text is not
// of that form.
const char* plainInteger(const char* p, const char* end, std::int64_t& value) {
    const bool negative = p != end && *p == '-';
    p += negative;
    const char* const digits = p;
    std::int64_t magnitude = 0;
    while (p != end && isDigit(*p) && p - digits < plainDigits)
        magnitude = magnitude * 10 + (*p++ - '0');
    if (p == digits || p == end || *p != ',')
        return nullptr;
    value = negative ? -magnitude : magnitude;
    return p + 1;
}

// From p: a number token as the tokenizer scans it in its window, the comma
// right after it, all before end, and a value the tokenizer's conversion
// accepts. Returns the place after the comma, or nullptr otherwise.
const char* plainReal(const char* p, const char* end, double& value) {
    const char* const start = p;
    if (p == end || !(isDigit(*p) || *p == '-' || *p == '.'))
        return nullptr;
    bool digitSeen = false;
    p = numberEnd(start, end, digitSeen);
    if (!p)
        return nullptr;
    if (!digitSeen || p == end || *p != ',' || !numberValue(std::string_view(start, p), value))
        return nullptr;
    return p + 1;
}

// True when a number is written with a decimal point or an exponent.
bool hasFraction(std::string_view number) {
    return std::any_of(number.begin(), number.end(), [](char c) { return c == '.' || c == 'e' || c == 'E'; });
}

} // namespace

bool RecordReader::readInteger(std::int64_t& value) {
    const Parser::Token& token = parser_.nextToken();
    if (token.kind == TokenKind::End)
        return reportCutOff();
    if (token.kind == TokenKind::Word)
        return reportWord(token);
    if (token.kind == TokenKind::Number && hasFraction(token.text)) {
        reportLineError(input().line, "'%s' is not an integer\n", tokenExcerpt(token.text));
        return false;
    }
    ScannedInteger number = scanInteger(token.text);
    if (number.overflow) {
        reportLineError(input().line, "number out of range: %s\n", tokenExcerpt(token.text));
        return false;
    }
    value = number.value;
    return true;
}

bool RecordReader::readInt32(std::int32_t& value) {
    std::int64_t number;
    if (!readInteger(number))
        return false;
    if (!narrowToInt32(number, value)) {
        reportLineError(input().line, "number out of range: %d\n", static_cast<long long>(number));
        return false;
    }
    return true;
}

bool RecordReader::readCount(std::uint32_t& value) {
    std::int64_t number;
    if (!readInteger(number))
        return false;
    if (number < 0 || number > 0xFFFFFFFFll)
        return reportBadCount(number);
    value = static_cast<std::uint32_t>(number);
    return true;
}

bool RecordReader::readIndex(std::uint32_t& index, std::size_t size, unsigned offset) {
    std::int64_t number;
    return readInteger(number) && checkIndex(number, index, size, offset);
}

bool RecordReader::checkIndex(std::int64_t number, std::uint32_t& index, std::size_t size, unsigned offset) {
    if (offset == 1 && number == 0) {
        reportLineError(input().line, "strip break where a point number is expected\n");
        return false;
    }
    if (number < offset || static_cast<std::uint64_t>(number - offset) >= size)
        return reportBadIndex(number);
    index = static_cast<std::uint32_t>(number - offset);
    return true;
}

bool RecordReader::readReal(double& value) {
    const Parser::Token& token = parser_.nextToken();
    if (token.kind == TokenKind::End)
        return reportCutOff();
    if (token.kind == TokenKind::Word)
        return reportWord(token);
    if (!numberValue(token.text, value)) {
        reportLineError(input().line, "number out of range: %s\n", tokenExcerpt(token.text));
        return false;
    }
    return true;
}

bool RecordReader::readPoint(Vector& point) {
    if (parser_.readVector(point, false))
        return true;
    if (parser_.peekToken().kind == TokenKind::End)
        return reportCutOff();
    if (parser_.peekToken().kind == TokenKind::Word)
        return reportWord(parser_.nextToken());
    reportError("Invalid vector at line %u\n", input().line);
    return false;
}

bool RecordReader::expectComma() {
    const Parser::Token& token = parser_.nextToken();
    if (token.isSeparator(','))
        return true;
    if (token.kind == TokenKind::End)
        return reportCutOff();
    if (token.kind == TokenKind::Word)
        return reportWord(token);
    return reportMissingComma(input().line);
}

// Takes a plain integer and its comma from the window when the tokenizer
// holds no token and is not at the end; takes nothing otherwise.
bool RecordReader::takePlainInteger(std::int64_t& value) {
    InputWindow& window = input().window;
    if (parser_.holdsToken() || !input().stream.good())
        return false;
    unsigned lines = 0;
    const char* p = skipBlanks(window.next, window.end, lines);
    p = plainInteger(p, window.end, value);
    if (!p)
        return false;
    window.next = p;
    input().line += lines;
    return true;
}

// As takePlainInteger, for three reals each followed by its comma.
bool RecordReader::takePlainPoint(Vector& point) {
    InputWindow& window = input().window;
    if (parser_.holdsToken() || !input().stream.good())
        return false;
    unsigned lines = 0;
    const char* p = window.next;
    for (double* coordinate : {&point.x, &point.y, &point.z}) {
        p = plainReal(skipBlanks(p, window.end, lines), window.end, *coordinate);
        if (!p)
            return false;
    }
    window.next = p;
    input().line += lines;
    return true;
}

bool RecordReader::readIntegerComma(std::int64_t& value) {
    return takePlainInteger(value) || (readInteger(value) && expectComma());
}

// A plain index is checked after its comma is taken: the comma ends no
// line, so a report names the same line as readIndex's.
bool RecordReader::readIndexComma(std::uint32_t& index, std::size_t size, unsigned offset) {
    std::int64_t number;
    if (takePlainInteger(number))
        return checkIndex(number, index, size, offset);
    return readIndex(index, size, offset) && expectComma();
}

bool RecordReader::readPointComma(Vector& point) {
    return takePlainPoint(point) || (readPoint(point) && expectComma());
}

std::size_t RecordReader::reservation(std::uint64_t count, unsigned leastBytes) const {
    const std::uint64_t size = input().size;
    return static_cast<std::size_t>(std::min<std::uint64_t>(count, size ? size / leastBytes : 1 << 16));
}

} // namespace trevla
