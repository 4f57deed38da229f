/*
 * Checks validateTransformations, which takes the words from a given index of the arguments,
 * records each word in settings.transformations, and reports only the first invalid one followed
 * by its hints. It also checks isNumberField and isNumberList, which decide which numbers a word
 * may carry. settings is global, so each case resets it before and after.
 */
#include "core/settings.h"
#include "engine/transformations.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace trevla {
namespace transformation_words_test {

using testing::CapturedMessages;

using Lines = std::vector<std::string>;

struct WordCase {
    Lines words;
    // Empty when every word is valid; otherwise the report followed by its hints.
    Lines messages; // empty when every word is valid; the report, then its hints
};

TEST(TransformationWords, ValidationReportsTheFirstInvalidWord) {
    // "-swap" falls to the scale check since it starts with -s; "-t1,2,3,4" passes because fields
    // after the third are ignored; "-r1,0,0,0,0,1" fails with six numbers; option-like words get
    // the hint to put options first; in the last case -t1 is reported and -k is not.
    const WordCase cases[] = {
        {{"-swapxy", "-swapzz", "-s0.5", "-s 1e3"}, {}},
        {{"-t1,2,3", "-t1,2,3,4", "-t-1.5,+2,3e2"}, {}},
        {{"-r1.5707963,0,0,0,0,1,0"}, {}},
        {{"-c", "-cb", "-b", "-b10", "-b-", "-b+", "-b-4", "-b+4"}, {}},
        {{"-swapxw"}, {"Invalid swap parameter: -swapxw"}},
        {{"-swap"}, {"Invalid scale parameter: -swap"}},
        {{"-s"}, {"Invalid scale parameter: -s"}},
        {{"-s2x"}, {"Invalid scale parameter: -s2x"}},
        {{"-sinf"}, {"Invalid scale parameter: -sinf"}},
        {{"-s0x10"}, {"Invalid scale parameter: -s0x10"}},
        {{"-s1e999"}, {"Invalid scale parameter: -s1e999"}},
        {{"-t1,2"}, {"Invalid translate parameters: -t1,2"}},
        {{"-t1,,3"}, {"Invalid translate parameters: -t1,,3"}},
        {{"-r1,0,0,0,0,1"},
         {"Invalid rotate parameters: -r1,0,0,0,0,1", "Options go before the file names: trevla -r1,0,0,0,0,1 in out"}},
        {{"-cx"}, {"Invalid center parameter: -cx", "Options go before the file names: trevla -cx in out"}},
        {{"-bx"}, {"Invalid scale to bound parameter: -bx", "Options go before the file names: trevla -bx in out"}},
        {{"-k"}, {"Invalid transformation: -k", "Try trevla --help"}},
        {{"-x"}, {"Invalid transformation: -x", "Options go before the file names: trevla -x in out", "Try trevla --help"}},
        {{"-s2", "word"}, {"Invalid transformation: word", "Try trevla --help"}},
        {{"-"},
         {"Invalid transformation: -", "To write to standard output, leave out the output name: trevla in out",
          "Try trevla --help"}},
        {{"-s2", "-t1", "-k"}, {"Invalid translate parameters: -t1"}},
    };
    for (const WordCase& c : cases) {
        CapturedMessages messages;
        // Program name and two file names, so validation starts at index 3.
        Lines args{"trevla", "in", "out"};
        args.insert(args.end(), c.words.begin(), c.words.end());
        settings = Settings{};
        EXPECT_EQ(validateTransformations(args, 3), c.messages.empty()) << c.words[0];
        EXPECT_EQ(messages.lines, c.messages);
        // Every word is recorded in order, even those after an invalid one.
        EXPECT_EQ(settings.transformations, c.words);
    }
    settings = Settings{};
}

TEST(TransformationWords, PlusBoundSetsTheSubObjectLimits) {
    // A plus after -b sets printSubObjectLimits; a minus or a plain number leaves it false.
    for (auto [word, expected] : {std::pair{"-b+", true}, {"-b+4", true}, {"-b-", false}, {"-b4", false}}) {
        settings = Settings{};
        // Index 1 makes the word right after the program name the first one checked.
        EXPECT_TRUE(validateTransformations({"trevla", word}, 1));
        EXPECT_EQ(settings.printSubObjectLimits, expected) << word;
    }
    settings = Settings{};
}

TEST(TransformationWords, QuietSilencesTheMessageButTheRunFails) {
    testing::TempDir dir;
    CapturedMessages messages;
    std::string in = dir.write("in.pov", "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}");
    // -q silences the invalid-swap message, yet the status is still 1.
    EXPECT_EQ(testing::run({"-q", in, "-swapxq"}).status, 1);
    EXPECT_TRUE(messages.lines.empty());
}

TEST(TransformationWords, LongWordsArriveWhole) {
    CapturedMessages messages;
    // A word of 5002 characters appears whole in the message.
    std::string word = "-k" + std::string(5000, 'z');
    EXPECT_FALSE(validateTransformations({"trevla", word}, 1));
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Invalid transformation: " + word, "Try trevla --help"}));
    settings = Settings{};
}

TEST(NumberFields, FieldsAndLists) {
    // A leading space and a sign right before the digits pass; a trailing space, a sign followed
    // by a space, hex, nan, "1e" and the empty text fail; text after a comma is left to the
    // caller.
    const std::pair<const char*, bool> fields[] = {
        {"2", true},    {" 2", true},     {"+2", true},   {"-2.5e-3", true}, {"2,rest", true},
        {".5", true},   {"", false},      {"x", false},   {"2x", false},     {"1e", false},
        {"nan", false}, {"0x1p3", false}, {"- 2", false}, {"2 ", false},     {",", false},
    };
    for (auto [text, expected] : fields)
        EXPECT_EQ(isNumberField(text), expected) << text;
    EXPECT_TRUE(isNumberList("1,2,3", 3));
    // Anything after the required count of fields is ignored, while a missing or empty field, or
    // another separator, fails.
    EXPECT_TRUE(isNumberList("1,2,3,junk", 3));
    EXPECT_FALSE(isNumberList("1,2", 3));
    EXPECT_FALSE(isNumberList("1,,3", 3));
    EXPECT_FALSE(isNumberList("1;2;3", 3));
}

} // namespace
} // namespace trevla
