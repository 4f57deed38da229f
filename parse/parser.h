#pragma once

#include "core/input_source.h"
#include "core/vector.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace trevla {

enum class TokenKind : unsigned char {
    None = 0,
    Keyword = 1,
    Separator = 2,
    Number = 3,
    String = 4,
    End = 5,
    Word = 6
};

// Splits the characters of an InputSource into tokens: the separators and
// keywords it is given, numbers, quoted strings (unless skipped) and the end
// of the input. Everything else is passed over without a token. The parser
// counts lines in the InputSource (a newline, a CR LF pair or a lone CR ends
// a line) and reports nothing itself. It reads the characters in place, in
// the InputSource's window, which every parser on that input shares.
class Parser {
  public:
    struct Token {
        TokenKind kind = TokenKind::None;
        std::string text;

        bool is(TokenKind k, std::string_view t) const { return kind == k && text == t; }
        bool isSeparator(char c) const { return kind == TokenKind::Separator && text.size() == 1 && text[0] == c; }
        bool operator==(const Token& other) const { return kind == other.kind && text == other.text; }
    };

    Parser(InputSource& input, const std::vector<std::string>& separators, const std::vector<std::string>& keywords);
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // When true, double-quoted strings are passed over and yield no token,
    // also inside the blocks skipBlock passes over.
    bool skipStrings = false;
    // When true, a word that is not a keyword is a token of kind Word
    // instead of being passed over.
    bool wordTokens = false;
    // When true, POV-Ray comments are passed over wherever the parser reads,
    // skipBlock included: `//` to the end of the line, and `/* */`, which
    // nest. The scene readers set it; SQZ knows no comments.
    bool skipComments = false;
    // When set, every character the parser consumes one by one, as
    // skipBlock does, is appended to it.
    std::string* recording = nullptr;

    // The next token, the held-back one first. The reference stays valid until
    // the next call of nextToken, peekToken, skipToToken or readVector.
    const Token& nextToken();
    // The next token without consuming it.
    const Token& peekToken();
    // Consumes tokens up to and including one equal to target; false at the end.
    bool skipToToken(const Token& target);
    // Passes over raw characters until the bracket depth reaches 0; false when
    // the input ends first.
    bool skipBlock(unsigned depth, char open, char close);
    // Reads up to three numbers with optional commas between them. With
    // allowShort a ">" may end the vector early; missing parts are 0.
    bool readVector(Vector& out, bool allowShort);
    // Consumes the next token when it is the separator ","; true when it was.
    bool takeComma();

    // The input being read, with its line count.
    InputSource& input() const { return source; }
    // True when a token has been peeked at and not yet taken: the window
    // then no longer starts at the next token.
    bool holdsToken() const { return lookahead->kind != TokenKind::None; }

  private:
    int consume();
    int peekChar();
    bool ended() const;
    bool refill();
    int consumeAfterSpace();
    void readToken(Token& token);
    bool readWord(Token& token);
    void scanWord(Token& token);
    bool scanNumber(Token& token, int first);
    bool isKeyword(std::string_view word) const;
    void skipString();
    bool skipComment();
    void markWord(std::string_view word);
    void markString(std::string_view text);
    bool readString(Token& token);
    bool takeNumber(double& value);
    bool takeNumberInPlace(double& value);
    bool takeCommaInPlace();
    void dropLookahead();

    InputSource& source;
    InputWindow& window;
    std::array<bool, 256> separatorTable{};
    std::vector<std::string> keywords;
    Token tokens[2];
    Token* current = &tokens[0];
    Token* lookahead = &tokens[1];
};

// Takes the next token; unless it is the separator, reports "Error at line
// N: 'c' expected <context>" and returns false.
bool expectSeparator(Parser& parser, char separator, const char* context);

// The separators of the scene-language readers: braces, angle brackets and
// the comma.
const std::vector<std::string>& sceneSeparators();

// Converts the text of a number token as strtod would (the longest prefix that
// forms a number); false when the value is beyond a double.
bool numberValue(std::string_view text, double& value);

} // namespace trevla
