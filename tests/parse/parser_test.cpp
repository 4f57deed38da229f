/*
 * Tests the token Parser of parse/parser.h, which reads an InputSource wrapping an istream. It
 * covers token sequences under the mesh and SQZ word lists, line counting (including lone CR and
 * CR LF), word tokens, tokens cut at block ends, parsers taking turns on one source, input marks,
 * skipBlock, peekToken, skipToToken, readVector and numberValue. Scanner bundles stream, source
 * and parser in the order their construction needs. describe turns each token into a short string
 * so that sequences compare as string vectors.
 */
#include "parse/parser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace trevla {
namespace parser_test {

// The word lists of the mesh scene reader and of the SQZ readers.
const std::vector<std::string> meshSeparators{"{", "}", "<", ">", ","};
const std::vector<std::string> meshKeywords{"mesh", "triangle", "smooth_triangle"};
// The SQZ lists have the comma as their only separator and no keywords.
const std::vector<std::string> sqzSeparators{","};
const std::vector<std::string> noKeywords{};

// Chooses which reader's lists and skipping flags a Scanner gets.
enum class Lists { Mesh, Sqz };

// An input stream with its InputSource and a parser configured like one of
// the readers: the mesh lists pass over strings and comments.
struct Scanner {
    Scanner(const std::string& text, Lists lists)
        : stream(text), source{stream, 1, {}, {}}, parser(source, lists == Lists::Mesh ? meshSeparators : sqzSeparators,
                                                          lists == Lists::Mesh ? meshKeywords : noKeywords) {
        parser.skipStrings = lists == Lists::Mesh;
        parser.skipComments = lists == Lists::Mesh;
    }

    std::istringstream stream;
    InputSource source;
    Parser parser;
};

// A token written as "K:mesh", "S:{", "N:1e5", "Q:text" or "End".
std::string describe(const Parser::Token& token) {
    switch (token.kind) {
    case TokenKind::None:
        return "None:" + token.text;
    case TokenKind::Keyword:
        return "K:" + token.text;
    case TokenKind::Separator:
        return "S:" + token.text;
    case TokenKind::Number:
        return "N:" + token.text;
    case TokenKind::String:
        return "Q:" + token.text;
    case TokenKind::End:
        // An End token counts as plain "End" only when its text is empty, and tokenize stops only
        // on that form.
        return token.text.empty() ? "End" : "End:" + token.text;
    case TokenKind::Word:
        return "W:" + token.text;
    }
    return "?";
}

// Every token up to the end; the end token itself is not listed, but it must
// repeat once reached.
std::vector<std::string> tokenize(const std::string& text, Lists lists) {
    Scanner scanner(text, lists);
    std::vector<std::string> tokens;
    // The guard caps the loop at 1000 tokens, so a parser that never reaches End fails the test
    // instead of hanging it.
    for (int guard = 0; guard < 1000; ++guard) {
        std::string token = describe(scanner.parser.nextToken());
        if (token == "End")
            break;
        tokens.push_back(token);
    }
    // Once End is reached, both nextToken and peekToken must keep returning it.
    EXPECT_EQ(describe(scanner.parser.nextToken()), "End") << "after the end of " << text;
    EXPECT_EQ(describe(scanner.parser.peekToken()), "End") << "after the end of " << text;
    return tokens;
}

struct TokenCase {
    std::string input;
    Lists lists;
    std::vector<std::string> expected;
};

std::ostream& operator<<(std::ostream& out, const TokenCase& c) {
    return out << (c.lists == Lists::Mesh ? "mesh lists: " : "SQZ lists: ") << '"' << c.input << '"';
}

class TokenSequence : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenSequence, YieldsExpectedTokens) {
    EXPECT_EQ(tokenize(GetParam().input, GetParam().lists), GetParam().expected);
}

// Under the mesh lists, words other than the keywords give no token, and block comments nest. A
// sign joins the number directly after it ("1-2" gives 1 and -2) but is dropped before a blank.
// The plus of an exponent is left out of the token text ("1e+5" gives "N:1e5"). The "\xA0" literal
// is split before "2" because a hex escape would otherwise take in the digit.
const TokenCase tokenCases[] = {
    // Nothing but things without a token.
    {"", Lists::Mesh, {}},
    {" \t\r\n\v\f ", Lists::Mesh, {}},
    {"camera location look_at ~ @ ; = * ! ", Lists::Mesh, {}},
    {"Mesh MESH meshes triangle2 _triangle smooth_triangle", Lists::Mesh, {"K:smooth_triangle"}},
    {"mesh { triangle { <1,2,3>",
     Lists::Mesh,
     {"K:mesh", "S:{", "K:triangle", "S:{", "S:<", "N:1", "S:,", "N:2", "S:,", "N:3", "S:>"}},
    {"texture { pigment { color rgb <1,0,0> } }",
     Lists::Mesh,
     {"S:{", "S:{", "S:<", "N:1", "S:,", "N:0", "S:,", "N:0", "S:>", "S:}", "S:}"}},
    // Comments are passed over; directives are not understood: their words count.
    {"// triangle 7", Lists::Mesh, {}},
    {"// triangle 7\nmesh", Lists::Mesh, {"K:mesh"}},
    {"mesh//{\n{", Lists::Mesh, {"K:mesh", "S:{"}},
    {"/* mesh { */ triangle", Lists::Mesh, {"K:triangle"}},
    {"/* a /* mesh */ triangle */ mesh", Lists::Mesh, {"K:mesh"}},
    {"/* // */ mesh", Lists::Mesh, {"K:mesh"}},
    {"/* \"*/\" mesh\" triangle", Lists::Mesh, {"K:triangle"}}, // quotes mean nothing in a comment
    {"/*/ mesh */ 1", Lists::Mesh, {"N:1"}},
    {"/**/mesh/**/{", Lists::Mesh, {"K:mesh", "S:{"}},
    {"/* unclosed /* */ mesh", Lists::Mesh, {}},
    {"1/2 */ 3", Lists::Mesh, {"N:1", "N:2", "N:3"}},
    {"\"// /*\" mesh", Lists::Mesh, {"K:mesh"}},
    {"#declare M = mesh {", Lists::Mesh, {"K:mesh", "S:{"}},
    // Numbers.
    {"1-2", Lists::Mesh, {"N:1", "N:-2"}},
    {"- 5", Lists::Mesh, {"N:5"}},
    {"-", Lists::Mesh, {}},
    {".", Lists::Mesh, {}},
    {"-.", Lists::Mesh, {}},
    {"1e+5", Lists::Mesh, {"N:1e5"}},
    {"2.5E-3", Lists::Mesh, {"N:2.5E-3"}},
    {"1.2.3", Lists::Mesh, {"N:1.2", "N:.3"}},
    {"1e5e3", Lists::Mesh, {"N:1e5"}},
    {"e5", Lists::Mesh, {}},
    {"-.5 7.", Lists::Mesh, {"N:-.5", "N:7."}},
    // A number with no character after it.
    {"42", Lists::Mesh, {"N:42"}},
    {"1e", Lists::Mesh, {"N:1e"}},
    {"<1,2,3.5", Lists::Sqz, {"N:1", "S:,", "N:2", "S:,", "N:3.5"}},
    // Strings passed over: a backslash escapes exactly one character.
    {R"("" mesh)", Lists::Mesh, {"K:mesh"}},
    {R"("a \" triangle" mesh)", Lists::Mesh, {"K:mesh"}},
    {R"("C:\\maps\\" mesh)", Lists::Mesh, {"K:mesh"}},
    {R"("{<1>}, smooth_triangle" , 2)", Lists::Mesh, {"S:,", "N:2"}},
    {R"("unclosed mesh { 1)", Lists::Mesh, {}},
    // Bytes above 127 belong to no class, not even with the top bit stripped.
    {"\xEF\xBB\xBFmesh {", Lists::Mesh, {"K:mesh", "S:{"}},
    {"caf\xC3\xA9 { M\xC3\xBCller } triangle", Lists::Mesh, {"S:{", "S:}", "K:triangle"}},
    {"\xFB\xFD\xBC\xBE\xAC \xED\xE5\xF3\xE8 \xB1\xAE\xB5 \x80\xFF", Lists::Mesh, {}},
    {"1\xA0\xC2\xA0"
     "2",
     Lists::Mesh,
     {"N:1", "N:2"}},
    // The SQZ lists: strings are tokens; brackets and words are nothing.
    {R"("SQZ1",)", Lists::Sqz, {"Q:SQZ1", "S:,"}},
    {"< { } > mesh", Lists::Sqz, {}},
    {R"("mesh" mesh 3)", Lists::Sqz, {"Q:mesh", "N:3"}},
    {R"("")", Lists::Sqz, {"Q:"}},
    {R"("a\"b",1)", Lists::Sqz, {R"(Q:a\"b)", "S:,", "N:1"}},
    {R"("C:\\maps\\",5)", Lists::Sqz, {R"(Q:C:\\maps\\)", "S:,", "N:5"}},
    {"\xEF\xBB\xBF\"SQZ1\"", Lists::Sqz, {"Q:SQZ1"}},
    {R"("open)", Lists::Sqz, {}},
    // SQZ has no comments.
    {"// 1, /* 2 */", Lists::Sqz, {"N:1", "S:,", "N:2"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TokenSequence, ::testing::ValuesIn(tokenCases));

// Line after each token: "mesh" stays on 1. "{" is on 4, after two newlines plus the one inside
// the skipped string "a\nb". The newline after "1" is only looked at, so the line is still 5 there
// and reaches 6 only at End.
TEST(Parser, CountsEveryConsumedNewline) {
    Scanner scanner("mesh\n\n  \"a\nb\" {\n1\n", Lists::Mesh);
    EXPECT_EQ(describe(scanner.parser.nextToken()), "K:mesh");
    EXPECT_EQ(scanner.source.line, 1u);
    // Newlines before a token and inside a skipped string count before it.
    EXPECT_EQ(describe(scanner.parser.nextToken()), "S:{");
    EXPECT_EQ(scanner.source.line, 4u);
    // The newline behind a number is only peeked at.
    EXPECT_EQ(describe(scanner.parser.nextToken()), "N:1");
    EXPECT_EQ(scanner.source.line, 5u);
    EXPECT_EQ(describe(scanner.parser.nextToken()), "End");
    EXPECT_EQ(scanner.source.line, 6u);
}

TEST(Parser, ALoneCarriageReturnEndsALineAndACrLfPairEndsOne) {
    Scanner scanner("1\r2\r\n3\n\r4\r\r5", Lists::Sqz);
    for (unsigned line : {1u, 2u, 3u, 5u, 7u}) {
        scanner.parser.nextToken();
        EXPECT_EQ(scanner.source.line, line) << scanner.parser.peekToken().text;
    }
    // skipBlock from depth 1: "{" raises it to 2, the first "}" lowers it to 1, and the second "}"
    // ends the block after "\r" and "\r\n", so the line is 3.
    Scanner block("{\r}\r\n}\rmesh", Lists::Mesh);
    ASSERT_TRUE(block.parser.skipBlock(1, '{', '}'));
    EXPECT_EQ(block.source.line, 3u);
}

// Without wordTokens, letters stuck to a number or standing alone vanish. With it they become W
// tokens: "0x10" splits into N:0 and W:x10, and "1e5e3" into N:1e5 and W:e3. The loops stop by
// peeking so End is never pushed.
TEST(Parser, WordsAreTokensOnlyWhenAsked) {
    Scanner passed("0x10 1.5abc nan _a", Lists::Sqz);
    std::vector<std::string> tokens;
    while (passed.parser.peekToken().kind != TokenKind::End)
        tokens.push_back(describe(passed.parser.nextToken()));
    EXPECT_EQ(tokens, (std::vector<std::string>{"N:0", "N:1.5"}));
    Scanner kept("0x10 1.5abc nan 1e5e3 _a", Lists::Sqz);
    kept.parser.wordTokens = true;
    tokens.clear();
    while (kept.parser.peekToken().kind != TokenKind::End)
        tokens.push_back(describe(kept.parser.nextToken()));
    EXPECT_EQ(tokens, (std::vector<std::string>{"N:0", "W:x10", "N:1.5", "W:abc", "W:nan", "N:1e5", "W:e3", "W:_a"}));
}

// Every token of a text and the line the input stands on after each.
std::vector<std::string> tokensWithLines(const std::string& text) {
    Scanner scanner(text, Lists::Mesh);
    std::vector<std::string> tokens;
    for (int guard = 0; guard < 100; ++guard) {
        std::string token = describe(scanner.parser.nextToken());
        tokens.push_back(token + "@" + std::to_string(scanner.source.line));
        if (token == "End")
            break;
    }
    return tokens;
}

// The parser reads its input in blocks; a token, a CR LF pair or a comment
// cut by the end of a block (the first or a full one) must read as if the
// text were whole.
TEST(Parser, TokensCutByTheEndOfABlockReadWhole) {
    const std::vector<std::string> pieces{"12.5e-3", "1e+5,",   "-.5e",       "smooth_triangle", "mesh2",
                                          "\r\n\r7", "/* a */", "\"s\\\"t\"", "9 // x\n8"};
    for (const std::string& piece : pieces) {
        const std::vector<std::string> whole = tokensWithLines("mesh\n" + piece + " 7");
        // Two cut points are tried: the end of the first block and the end of the first full block
        // after it.
        for (std::size_t blockEnd : {InputWindow::firstBlockSize, InputWindow::firstBlockSize + InputWindow::blockSize})
            for (std::size_t cut = 0; cut <= piece.size(); ++cut) {
                // "mesh\n" is 5 characters, so the piece starts at blockEnd - cut. Its first cut
                // characters lie before the block end and the rest after. cut from 0 to
                // piece.size() covers every split, including both ends of the piece.
                std::string padding(blockEnd - 5 - cut, ' ');
                std::vector<std::string> cutTokens = tokensWithLines("mesh\n" + padding + piece + " 7");
                EXPECT_EQ(cutTokens, whole) << piece << " cut after " << cut << " characters at " << blockEnd;
            }
    }
}

// Each turn builds a new Parser on the same source, and every token must still come out in order.
// A parser must therefore leave nothing held inside itself that the next one would miss.
TEST(Parser, ParsersTakingTurnsOnOneInputLoseNothing) {
    std::istringstream stream("1 2\n3 4");
    InputSource source{stream, 1, {}, {}};
    std::vector<std::string> tokens;
    for (int turn = 0; turn < 5; ++turn) {
        Parser parser(source, sqzSeparators, noKeywords);
        tokens.push_back(describe(parser.nextToken()));
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"N:1", "N:2", "N:3", "N:4", "End"}));
    EXPECT_EQ(source.line, 2u);
}

TEST(Parser, LinesCountAcrossComments) {
    Scanner scanner("/* one\ntwo /* three\n*/ four\n*/ mesh // five\n{", Lists::Mesh);
    EXPECT_EQ(describe(scanner.parser.nextToken()), "K:mesh");
    EXPECT_EQ(scanner.source.line, 4u);
    EXPECT_EQ(describe(scanner.parser.nextToken()), "S:{");
    EXPECT_EQ(scanner.source.line, 5u);
}

// The marks of an input read to its end.
InputMarks marksOf(const std::string& text, Lists lists) {
    Scanner scanner(text, lists);
    scanner.parser.skipToToken({TokenKind::End, ""});
    return scanner.source.marks;
}

TEST(Parser, MarksWhatTheInputHoldsOutsideComments) {
    const InputMarks commented = marksOf("/* bicubic_patch \"SQZ1\" */ // mesh\n\"SQZ12\" mesh2", Lists::Mesh);
    EXPECT_TRUE(commented.meshKeyword);
    EXPECT_FALSE(commented.patchKeyword);
    EXPECT_FALSE(commented.sqzMagic);
    const InputMarks scene = marksOf("\"SQZ2\" bicubic_patch", Lists::Mesh);
    EXPECT_TRUE(scene.sqzMagic);
    EXPECT_TRUE(scene.patchKeyword);
    EXPECT_FALSE(scene.meshKeyword);
    const InputMarks sqz = marksOf("\"SQZ3\", /* meshes */", Lists::Sqz);
    EXPECT_TRUE(sqz.sqzMagic);
    EXPECT_FALSE(sqz.meshKeyword);
}

TEST(Parser, SkipBlockCountsNewlines) {
    Scanner scanner("{\n}\n}\nmesh", Lists::Mesh);
    ASSERT_TRUE(scanner.parser.skipBlock(1, '{', '}'));
    EXPECT_EQ(scanner.source.line, 3u);
    EXPECT_EQ(describe(scanner.parser.nextToken()), "K:mesh");
    EXPECT_EQ(scanner.source.line, 4u);
}

TEST(Parser, PeekedTokenIsReturnedNext) {
    Scanner scanner("triangle {", Lists::Mesh);
    EXPECT_EQ(describe(scanner.parser.peekToken()), "K:triangle");
    EXPECT_EQ(describe(scanner.parser.peekToken()), "K:triangle");
    EXPECT_EQ(describe(scanner.parser.nextToken()), "K:triangle");
    EXPECT_EQ(describe(scanner.parser.nextToken()), "S:{");
}

// A found token is consumed, so "{" comes next. When the input ends first, the result is false and
// End follows. Searching for End itself also gives false, as the "1 2" case shows.
TEST(Parser, SkipToTokenConsumesTheFoundToken) {
    Scanner scanner("camera { } mesh { triangle", Lists::Mesh);
    EXPECT_TRUE(scanner.parser.skipToToken({TokenKind::Keyword, "mesh"}));
    EXPECT_EQ(describe(scanner.parser.nextToken()), "S:{");
    EXPECT_FALSE(scanner.parser.skipToToken({TokenKind::Keyword, "mesh"}));
    EXPECT_EQ(describe(scanner.parser.nextToken()), "End");

    Scanner other("1 2", Lists::Mesh);
    EXPECT_FALSE(other.parser.skipToToken({TokenKind::End, ""}));
}

// One skipBlock case: input, whether a token is peeked first, starting depth, expected result and
// the token that must come next.
struct BlockCase {
    std::string input;
    bool peekFirst; // hold one token back before skipping
    unsigned depth;
    bool ok;
    std::string next;
};

std::ostream& operator<<(std::ostream& out, const BlockCase& c) {
    return out << '"' << c.input << "\" depth " << c.depth << (c.peekFirst ? " after a peek" : "");
}

class SkipBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(SkipBlock, StopsWhereTheDepthReachesZero) {
    const BlockCase& c = GetParam();
    Scanner scanner(c.input, Lists::Mesh);
    if (c.peekFirst)
        scanner.parser.peekToken();
    EXPECT_EQ(scanner.parser.skipBlock(c.depth, '{', '}'), c.ok);
    EXPECT_EQ(describe(scanner.parser.nextToken()), c.next);
}

// "{ }" from depth 1 goes to 2 and back to 1, then the input ends, so the result is false. Depth 0
// returns true at once without reading anything.
const BlockCase blockCases[] = {
    {"texture { pigment { } } } triangle", false, 1, true, "K:triangle"},
    {"} mesh", true, 1, true, "K:mesh"},          // the held-back "}" closes the block
    {"{ } } mesh", true, 1, true, "K:mesh"},      // a held-back "{" opens one more
    {"1 } mesh", true, 1, true, "K:mesh"},        // any other held-back token is dropped
    {"\"}\" } } mesh", false, 2, true, "K:mesh"}, // brackets in strings do not count
    {"/* } */ } mesh", false, 1, true, "K:mesh"}, // nor in comments
    {"// }\n} mesh", false, 1, true, "K:mesh"},
    {"/* { /* } */ { */ } mesh", false, 1, true, "K:mesh"},
    {"\"/*\" } mesh", false, 1, true, "K:mesh"}, // a comment marker in a string
    {"/* } mesh", false, 1, false, "End"},
    {"{ }", false, 1, false, "End"},
    {"", false, 1, false, "End"},
    {"mesh", false, 0, true, "K:mesh"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SkipBlock, ::testing::ValuesIn(blockCases));

// 1,000,001 opening braces followed by as many closing ones return the depth to 1. The extra "}"
// then ends the block. Without it the input ends at depth 1 and the result is false.
TEST(Parser, SkipBlockCountsPastAMillionLevels) {
    const std::size_t levels = 1'000'001;
    std::string text = std::string(levels, '{') + std::string(levels, '}');
    {
        Scanner scanner(text + "} mesh", Lists::Mesh);
        EXPECT_TRUE(scanner.parser.skipBlock(1, '{', '}'));
        EXPECT_EQ(describe(scanner.parser.nextToken()), "K:mesh");
    }
    {
        Scanner scanner(text, Lists::Mesh);
        EXPECT_FALSE(scanner.parser.skipBlock(1, '{', '}'));
    }
}

struct VectorCase {
    std::string input;
    bool allowShort;
    bool ok;
    // Components left at 9 in the expected value show which ones a failed read never wrote.
    Vector expected; // `out` starts as (9, 9, 9)
    std::string next;
};

std::ostream& operator<<(std::ostream& out, const VectorCase& c) {
    return out << '"' << c.input << '"' << (c.allowShort ? " short allowed" : " full only");
}

class ReadVector : public ::testing::TestWithParam<VectorCase> {};

TEST_P(ReadVector, ReadsUpToThreeNumbers) {
    const VectorCase& c = GetParam();
    Scanner scanner(c.input, Lists::Mesh);
    Vector out{9.0, 9.0, 9.0};
    EXPECT_EQ(scanner.parser.readVector(out, c.allowShort), c.ok);
    EXPECT_EQ(out.x, c.expected.x);
    EXPECT_EQ(out.y, c.expected.y);
    EXPECT_EQ(out.z, c.expected.z);
    EXPECT_EQ(describe(scanner.parser.nextToken()), c.next);
}

// Commas between numbers are optional, and the token after the third number is left unread. With
// allowShort, a ">" ends the vector early and the missing components become 0; "}" or End do not.
// "1e,2.5.5,3 ," reads 1, 2.5 and .5, because "2.5.5" tokenizes as 2.5 and .5, so the next token
// is ",".
const VectorCase vectorCases[] = {
    {"1 2 3", true, true, {1, 2, 3}, "End"},
    {"1,2,3", true, true, {1, 2, 3}, "End"},
    {"1,2,3", false, true, {1, 2, 3}, "End"},
    {"1, 2, 3,", true, true, {1, 2, 3}, "S:,"},
    {"1 2 3 4", true, true, {1, 2, 3}, "N:4"},
    {"-1.5e1, .5, 2e-1>", true, true, {-15, 0.5, 0.2}, "S:>"},
    {"1,2>", true, true, {1, 2, 0}, "S:>"},
    {"1>", true, true, {1, 0, 0}, "S:>"},
    {"1,>", true, true, {1, 0, 0}, "S:>"},
    // Numbers the token scanner cuts differently from the conversion, with
    // more input after them.
    {"1e,2.5.5,3 ,", true, true, {1, 2.5, 0.5}, "S:,"},
    {"1e5.5 -2e-1 +3 ,", true, true, {1e5, -0.2, 3}, "S:,"},
    {"1e+2,-.5,5. ,", true, true, {100, -0.5, 5}, "S:,"},
    // Failures leave what was read in `out` and the offending token held back.
    {"1,2>", false, false, {1, 2, 9}, "S:>"},
    {"1>", false, false, {1, 9, 9}, "S:>"},
    {"1,,2", true, false, {1, 9, 9}, "S:,"},
    {"1,,2", false, false, {1, 9, 9}, "S:,"},
    {"1,2}", true, false, {1, 2, 9}, "S:}"},
    {"<1,2,3>", true, false, {9, 9, 9}, "S:<"},
    {"", true, false, {9, 9, 9}, "End"},
    {"1 2", true, false, {1, 2, 9}, "End"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadVector, ::testing::ValuesIn(vectorCases));

// A number too large for a double makes the read fail. x keeps 1, and the offending token stays
// next with its original text.
TEST(Parser, ReadVectorRefusesANumberBeyondADouble) {
    Scanner scanner("1, 1e999, 3", Lists::Mesh);
    Vector out;
    EXPECT_FALSE(scanner.parser.readVector(out, true));
    EXPECT_EQ(out.x, 1.0);
    EXPECT_EQ(describe(scanner.parser.nextToken()), "N:1e999");
}

// The conversion takes the longest number prefix ("1e" gives 1, "1e5.5" gives 1e5) and returns
// false when the value is beyond a double.
TEST(NumberValue, ConvertsTheLongestNumberPrefix) {
    double value = -1.0;
    EXPECT_TRUE(numberValue("1e", value));
    EXPECT_EQ(value, 1.0);
    EXPECT_TRUE(numberValue("1e5.5", value));
    EXPECT_EQ(value, 1e5);
    EXPECT_FALSE(numberValue("1e999", value));
}

} // namespace
} // namespace trevla
