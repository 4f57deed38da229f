#include "parse/parser.h"

#include "core/messages.h"
#include "parse/char_class.h"
#include "parse/decimal.h"

namespace trevla {

const std::vector<std::string>& sceneSeparators() {
    static const std::vector<std::string> list{"{", "}", "<", ">", ","};
    return list;
}

bool expectSeparator(Parser& parser, char separator, const char* context) {
    if (parser.nextToken().isSeparator(separator))
        return true;
    const char text[2] = {separator, '\0'};
    reportError("Error at line %u: '%s' expected %s\n", parser.input().line, text, context);
    return false;
}

bool numberValue(std::string_view text, double& value) {
    ScannedReal number = scanReal(text);
    value = number.value;
    return number.representable;
}

Parser::Parser(InputSource& input, const std::vector<std::string>& separatorList,
               const std::vector<std::string>& keywordList)
    : source(input), buffer(input.stream.rdbuf()), keywords(keywordList.begin(), keywordList.end()) {
    for (const std::string& separator : separatorList)
        if (!separator.empty())
            separatorTable[static_cast<unsigned char>(separator[0])] = true;
}

int Parser::consume() {
    if (!buffer) {
        source.stream.setstate(std::ios::eofbit | std::ios::failbit);
        return EOF;
    }
    int c = buffer->sbumpc();
    if (c == EOF)
        source.stream.setstate(std::ios::eofbit | std::ios::failbit);
    else if (c == '\n' || (c == '\r' && buffer->sgetc() != '\n'))
        ++source.line;
    return c;
}

int Parser::peekChar() {
    return buffer ? buffer->sgetc() : EOF;
}

bool Parser::ended() const {
    return !source.stream.good();
}

const Parser::Token& Parser::makeToken(TokenKind kind) {
    current.kind = kind;
    return current;
}

const Parser::Token& Parser::nextToken() {
    if (lookahead.kind != TokenKind::None) {
        std::swap(current, lookahead);
        lookahead.kind = TokenKind::None;
        lookahead.text.clear();
        return current;
    }
    while (!ended()) {
        int c = consume();
        while (isSpace(c))
            c = consume();
        if (c == EOF)
            break;
        current.text.assign(1, static_cast<char>(c));
        if (separatorTable[static_cast<unsigned char>(c)])
            return makeToken(TokenKind::Separator);
        if (c == '/' && skipComments && skipComment())
            continue;
        if (c == '"') {
            if (skipStrings) {
                skipString();
                continue;
            }
            if (readString())
                return makeToken(TokenKind::String);
            break;
        }
        if (isLetter(c) || c == '_') {
            scanWord(c);
            markWord();
            if (keywords.find(std::string_view(current.text)) != keywords.end())
                return makeToken(TokenKind::Keyword);
            if (wordTokens)
                return makeToken(TokenKind::Word);
            continue;
        }
        if ((isDigit(c) || c == '-' || c == '.') && scanNumber(c))
            return makeToken(TokenKind::Number);
    }
    current.text.clear();
    return makeToken(TokenKind::End);
}

const Parser::Token& Parser::peekToken() {
    if (lookahead.kind == TokenKind::None) {
        nextToken();
        std::swap(current, lookahead);
    }
    return lookahead;
}

void Parser::scanWord(int first) {
    current.text.assign(1, static_cast<char>(first));
    for (int c = peekChar(); isLetter(c) || isDigit(c) || c == '_'; c = peekChar())
        current.text.push_back(static_cast<char>(consume()));
}

// Scans a number as written: digits, one decimal point, an exponent with an
// optional sign (a '+' is dropped). True when a digit was seen.
bool Parser::scanNumber(int first) {
    current.text.assign(1, static_cast<char>(first));
    bool digitSeen = isDigit(first), dotSeen = first == '.', expSeen = false;
    for (int d = peekChar(); d != EOF; d = peekChar()) {
        if ((d == 'e' || d == 'E') && digitSeen && !expSeen) {
            current.text.push_back(static_cast<char>(consume()));
            expSeen = true;
            int sign = peekChar();
            if (sign == '-')
                current.text.push_back(static_cast<char>(consume()));
            else if (sign == '+')
                consume();
        } else if (isDigit(d)) {
            current.text.push_back(static_cast<char>(consume()));
            digitSeen = true;
        } else if (d == '.' && !dotSeen) {
            current.text.push_back(static_cast<char>(consume()));
            dotSeen = true;
        } else {
            break;
        }
    }
    return digitSeen;
}

// Passes over a quoted string; a backslash escapes the character after it.
// Only the first characters are kept, to recognise an SQZ magic.
void Parser::skipString() {
    char head[5];
    std::size_t length = 0;
    for (int c = consume(); c != EOF; c = consume()) {
        if (c == '"') {
            markString(std::string_view(head, length));
            return;
        }
        if (length < sizeof head)
            head[length++] = static_cast<char>(c);
        if (c == '\\')
            consume();
    }
}

// After a consumed '/': passes over the comment it opens, if any, and says
// whether there was one. A line comment ends after its newline. Block
// comments nest, and inside them only "/*" and "*/" count. Either kind ends
// where the input ends.
bool Parser::skipComment() {
    const int second = peekChar();
    if (second == '/') {
        for (int c = consume(); c != EOF && c != '\n'; c = consume()) {
        }
        return true;
    }
    if (second != '*')
        return false;
    consume();
    for (std::size_t depth = 1; depth != 0;) {
        const int c = consume();
        if (c == EOF)
            break;
        if (c == '/' && peekChar() == '*') {
            consume();
            ++depth;
        } else if (c == '*' && peekChar() == '/') {
            consume();
            --depth;
        }
    }
    return true;
}

void Parser::markWord() {
    const std::string_view word = current.text;
    if (word == "mesh" || word == "mesh2")
        source.marks.meshKeyword = true;
    else if (word == "bicubic_patch")
        source.marks.patchKeyword = true;
}

void Parser::markString(std::string_view text) {
    if (text == "SQZ1" || text == "SQZ2" || text == "SQZ3")
        source.marks.sqzMagic = true;
}

// Reads a quoted string into the token text, without its quotes; escapes stay
// in the text. False when the input ends before the closing quote.
bool Parser::readString() {
    current.text.clear();
    for (int c = consume(); c != EOF; c = consume()) {
        if (c == '"') {
            markString(current.text);
            return true;
        }
        current.text.push_back(static_cast<char>(c));
        if (c == '\\') {
            int escaped = consume();
            if (escaped == EOF)
                return false;
            current.text.push_back(static_cast<char>(escaped));
        }
    }
    return false;
}

bool Parser::skipToToken(const Token& target) {
    for (;;) {
        const Token& token = nextToken();
        if (token.kind == TokenKind::End)
            return false;
        if (token == target)
            return true;
    }
}

bool Parser::skipBlock(unsigned depth, char open, char close) {
    if (lookahead.kind != TokenKind::None) {
        if (!lookahead.text.empty() && lookahead.text[0] == open)
            ++depth;
        else if (!lookahead.text.empty() && lookahead.text[0] == close)
            --depth;
        lookahead.kind = TokenKind::None;
        lookahead.text.clear();
    }
    while (depth != 0) {
        if (ended())
            return false;
        int c = consume();
        if (c == open)
            ++depth;
        else if (c == close)
            --depth;
        else if (c == '"' && skipStrings)
            skipString();
        else if (c == '/' && skipComments)
            skipComment();
    }
    return true;
}

bool Parser::takeNumber(double& value) {
    if (peekToken().kind != TokenKind::Number)
        return false;
    if (!numberValue(lookahead.text, value))
        return false;
    nextToken();
    return true;
}

bool Parser::takeComma() {
    if (!peekToken().isSeparator(','))
        return false;
    nextToken();
    return true;
}

bool Parser::readVector(Vector& out, bool allowShort) {
    if (!takeNumber(out.x))
        return false;
    takeComma();
    if (!takeNumber(out.y)) {
        if (!allowShort || !lookahead.isSeparator('>'))
            return false;
        out.y = 0.0;
        out.z = 0.0;
        return true;
    }
    takeComma();
    if (!takeNumber(out.z)) {
        if (!allowShort || !lookahead.isSeparator('>'))
            return false;
        out.z = 0.0;
    }
    return true;
}

} // namespace trevla
