#include "parse/parser.h"

#include "core/messages.h"
#include "parse/char_class.h"
#include "parse/decimal.h"
#include "parse/window_scan.h"

namespace trevla {

const std::vector<std::string>& sceneSeparators() {
    static const std::vector<std::string> list{"{", "}", "<", ">", ","};
    return list;
}

bool expectSeparator(Parser& parser, char separator, const char* context) {
    if (parser.nextToken().isSeparator(separator))
        return true;
    const char text[2] = {separator, '\0'};
    reportLineError(parser.input().line, "'%s' expected %s\n", text, context);
    return false;
}

bool numberValue(std::string_view text, double& value) {
    ScannedReal number = scanReal(text);
    value = number.value;
    return number.representable;
}

Parser::Parser(InputSource& input, const std::vector<std::string>& separatorList,
               const std::vector<std::string>& keywordList)
    : source(input), window(input.window), keywords(keywordList) {
    for (const std::string& separator : separatorList)
        if (!separator.empty())
            separatorTable[static_cast<unsigned char>(separator[0])] = true;
}

namespace {

bool isWordCharacter(int c) {
    return isLetter(c) || isDigit(c) || c == '_';
}

} // namespace

bool Parser::refill() {
    return window.refill(source.stream);
}

int Parser::consume() {
    if (window.next == window.end && !refill()) {
        source.stream.setstate(std::ios::eofbit | std::ios::failbit);
        return EOF;
    }
    const int c = static_cast<unsigned char>(*window.next++);
    if (recording)
        recording->push_back(static_cast<char>(c));
    if (c == '\n' || (c == '\r' && peekChar() != '\n'))
        ++source.line;
    return c;
}

int Parser::peekChar() {
    if (window.next == window.end && !refill())
        return EOF;
    return static_cast<unsigned char>(*window.next);
}

bool Parser::ended() const {
    return !source.stream.good();
}

// Consumes white space and the character after it, which it returns (EOF at
// the end of the input). The character returned is the last one consumed
// from the window, so it stands right before window.next.
int Parser::consumeAfterSpace() {
    for (;;) {
        unsigned lines = 0;
        const char* const end = window.end;
        const char* const p = skipBlanks(window.next, end, lines);
        source.line += lines;
        window.next = p;
        if (p == end) {
            if (!refill()) {
                source.stream.setstate(std::ios::eofbit | std::ios::failbit);
                return EOF;
            }
        } else if (*p == '\r') {
            consume();
        } else {
            ++window.next;
            return static_cast<unsigned char>(*p);
        }
    }
}

void Parser::dropLookahead() {
    lookahead->kind = TokenKind::None;
    lookahead->text.clear();
}

const Parser::Token& Parser::nextToken() {
    if (lookahead->kind != TokenKind::None) {
        std::swap(current, lookahead);
        dropLookahead();
        return *current;
    }
    readToken(*current);
    return *current;
}

const Parser::Token& Parser::peekToken() {
    if (lookahead->kind == TokenKind::None)
        readToken(*lookahead);
    return *lookahead;
}

void Parser::readToken(Token& token) {
    while (!ended()) {
        const int c = consumeAfterSpace();
        if (c == EOF)
            break;
        if (separatorTable[static_cast<unsigned char>(c)]) {
            token.text.assign(1, static_cast<char>(c));
            token.kind = TokenKind::Separator;
            return;
        }
        if (c == '/' && skipComments && skipComment())
            continue;
        if (c == '"') {
            if (skipStrings) {
                skipString();
                continue;
            }
            if (!readString(token))
                break;
            token.kind = TokenKind::String;
            return;
        }
        if (isLetter(c) || c == '_') {
            if (readWord(token))
                return;
            continue;
        }
        if ((isDigit(c) || c == '-' || c == '.') && scanNumber(token, c)) {
            token.kind = TokenKind::Number;
            return;
        }
    }
    token.text.clear();
    token.kind = TokenKind::End;
}

bool Parser::isKeyword(std::string_view word) const {
    for (const std::string& keyword : keywords)
        if (word == keyword)
            return true;
    return false;
}

// After a consumed letter or underscore: the word it starts. True, with the
// token filled, when the word is a keyword or words are tokens.
bool Parser::readWord(Token& token) {
    const char* const start = window.next - 1;
    const char* p = window.next;
    while (p != window.end && isWordCharacter(*p))
        ++p;
    std::string_view word;
    if (p != window.end) {
        window.next = p;
        word = std::string_view(start, static_cast<std::size_t>(p - start));
    } else {
        scanWord(token);
        word = token.text;
    }
    markWord(word);
    const bool keyword = isKeyword(word);
    if (!keyword && !wordTokens)
        return false;
    if (word.data() != token.text.data())
        token.text.assign(word);
    token.kind = keyword ? TokenKind::Keyword : TokenKind::Word;
    return true;
}

// The word that runs into the end of the window, character by character.
void Parser::scanWord(Token& token) {
    token.text.assign(1, window.next[-1]);
    for (int c = peekChar(); isWordCharacter(c); c = peekChar())
        token.text.push_back(static_cast<char>(consume()));
}

// Scans a number as written: digits, one decimal point, an exponent with an
// optional sign (a '+' is dropped). True when a digit was seen. A number that
// lies whole in the window is taken from it in place; one that reaches its
// end, or drops a '+', is read character by character.
bool Parser::scanNumber(Token& token, int first) {
    const char* const start = window.next - 1;
    bool digitSeen = false;
    if (const char* end = numberEnd(start, window.end, digitSeen)) {
        window.next = end;
        token.text.assign(start, end);
        return digitSeen;
    }
    digitSeen = isDigit(first);
    bool dotSeen = first == '.', expSeen = false;
    token.text.assign(1, static_cast<char>(first));
    for (int d = peekChar(); d != EOF; d = peekChar()) {
        if ((d == 'e' || d == 'E') && digitSeen && !expSeen) {
            token.text.push_back(static_cast<char>(consume()));
            expSeen = true;
            int sign = peekChar();
            if (sign == '-')
                token.text.push_back(static_cast<char>(consume()));
            else if (sign == '+')
                consume();
        } else if (isDigit(d)) {
            token.text.push_back(static_cast<char>(consume()));
            digitSeen = true;
        } else if (d == '.' && !dotSeen) {
            token.text.push_back(static_cast<char>(consume()));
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

void Parser::markWord(std::string_view word) {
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
bool Parser::readString(Token& token) {
    token.text.clear();
    for (int c = consume(); c != EOF; c = consume()) {
        if (c == '"') {
            markString(token.text);
            return true;
        }
        token.text.push_back(static_cast<char>(c));
        if (c == '\\') {
            int escaped = consume();
            if (escaped == EOF)
                return false;
            token.text.push_back(static_cast<char>(escaped));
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
    if (lookahead->kind != TokenKind::None) {
        if (!lookahead->text.empty() && lookahead->text[0] == open)
            ++depth;
        else if (!lookahead->text.empty() && lookahead->text[0] == close)
            --depth;
        dropLookahead();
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

// The usual case of takeNumber, without making a token: blanks, then a
// number that ends inside the window, with a value a double holds.
// Converting straight from the window finds the end of the number as the
// token scanner would, unless a point, an exponent letter or a digit follows
// where the conversion stopped (a cut exponent, a second point): those are
// left to the token path. Consumes the number and returns true; otherwise
// consumes nothing and returns false.
bool Parser::takeNumberInPlace(double& value) {
    const char* const end = window.end;
    unsigned lines = 0;
    const char* const p = skipBlanks(window.next, end, lines);
    if (p == end || ended() || separatorTable[static_cast<unsigned char>(*p)] ||
        !(isDigit(*p) || *p == '-' || *p == '.'))
        return false;
    const ScannedReal number = scanReal(std::string_view(p, static_cast<std::size_t>(end - p)));
    const char* const after = p + number.length;
    if (number.length == 0 || !number.representable || after == end || isDigit(*after) || *after == '.' ||
        *after == 'e' || *after == 'E')
        return false;
    value = number.value;
    window.next = after;
    source.line += lines;
    return true;
}

bool Parser::takeNumber(double& value) {
    if (lookahead->kind == TokenKind::None && takeNumberInPlace(value))
        return true;
    if (peekToken().kind != TokenKind::Number)
        return false;
    if (!numberValue(lookahead->text, value))
        return false;
    nextToken();
    return true;
}

// Passes over blanks in the window; when a comma follows them, consumes it
// too and returns true. Consumes nothing otherwise.
bool Parser::takeCommaInPlace() {
    unsigned lines = 0;
    const char* const p = skipBlanks(window.next, window.end, lines);
    if (p == window.end || *p != ',' || !separatorTable[','] || ended())
        return false;
    window.next = p + 1;
    source.line += lines;
    return true;
}

bool Parser::takeComma() {
    if (lookahead->kind == TokenKind::None && takeCommaInPlace())
        return true;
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
        if (!allowShort || !lookahead->isSeparator('>'))
            return false;
        out.y = 0.0;
        out.z = 0.0;
        return true;
    }
    takeComma();
    if (!takeNumber(out.z)) {
        if (!allowShort || !lookahead->isSeparator('>'))
            return false;
        out.z = 0.0;
    }
    return true;
}

} // namespace trevla
