#include "sqz/record_reader.h"

#include "core/messages.h"
#include "parse/decimal.h"
#include "parse/token_excerpt.h"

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
    reportError("Error at line %u: the record is cut off by the end of the input\n", input().line);
    return false;
}

bool RecordReader::reportWord(const Parser::Token& token) {
    reportError("Error at line %u: '%s' is not a number\n", input().line, tokenExcerpt(token.text));
    return false;
}

bool RecordReader::reportBadIndex(std::int64_t number) {
    reportError("Error at line %u: point number %d is not in the point block\n", input().line,
                static_cast<long long>(number));
    return false;
}

bool RecordReader::reportBadCount(std::int64_t count) {
    reportError("Error at line %u: invalid count %d\n", input().line, static_cast<long long>(count));
    return false;
}

bool RecordReader::reportMissingComma(unsigned line) {
    reportError("Error at line %u: '%s' expected %s\n", line, ",", "");
    return false;
}

namespace {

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
        reportError("Error at line %u: '%s' is not an integer\n", input().line, tokenExcerpt(token.text));
        return false;
    }
    ScannedInteger number = scanInteger(token.text);
    if (number.overflow) {
        reportError("Error at line %u: number out of range: %s\n", input().line, tokenExcerpt(token.text));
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
        reportError("Error at line %u: number out of range: %d\n", input().line, static_cast<long long>(number));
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
    if (!readInteger(number))
        return false;
    if (offset == 1 && number == 0) {
        reportError("Error at line %u: strip break where a point number is expected\n", input().line);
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
        reportError("Error at line %u: number out of range: %s\n", input().line, tokenExcerpt(token.text));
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

} // namespace trevla
