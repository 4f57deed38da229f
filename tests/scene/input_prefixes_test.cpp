/*
 * Cuts a valid input at every length and checks that no prefix claims more than the input cut at
 * its last whole object. Each case lists pieces, and a piece's end marks where an object closes.
 * Every prefix is converted, and its "Found" lines must be the first lines of what the nearest
 * whole-object prefix reports. So a cut object is never counted, nor reported with a size of its
 * own.
 */
#include "test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace trevla {
namespace input_prefixes_test {

using testing::CapturedMessages;
using testing::convertText;

// A valid input written as pieces; a piece marked `ends` closes an object,
// so that every prefix up to its end holds that object whole.
struct Piece {
    std::string text;
    bool ends = false;
};

struct PrefixCase {
    std::string name;
    std::vector<std::string> options;
    std::vector<Piece> pieces;
};

void PrintTo(const PrefixCase& c, std::ostream* out) {
    *out << c.name;
}

// Only the "Found" lines carry claims; errors and hints from a cut input are dropped.
std::vector<std::string> foundLines(const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [](const std::string& line) { return line.starts_with("Found "); });
    return found;
}

struct Reading {
    int status;
    std::vector<std::string> found;
};

Reading readAll(const std::string& text, const std::vector<std::string>& options) {
    // Capturing per read keeps each conversion's messages apart.
    CapturedMessages messages;
    int status = convertText(text, options).status;
    return {status, foundLines(messages.lines)};
}

class EveryPrefix : public ::testing::TestWithParam<PrefixCase> {};

// Each prefix may claim, line for line, at most what the file cut behind its
// last whole object claims: no object cut off, none with a count of its own.
TEST_P(EveryPrefix, ClaimsOnlyWholeObjects) {
    const PrefixCase& c = GetParam();
    std::string file;
    // The 0 stands for the empty file, which is the limit for prefixes that end before the first
    // object is whole.
    std::vector<std::size_t> ends{0};
    for (const Piece& piece : c.pieces) {
        file += piece.text;
        if (piece.ends)
            ends.push_back(file.size());
    }
    ASSERT_EQ(readAll(file, c.options).status, 0) << "the whole file is valid";
    std::map<std::size_t, std::vector<std::string>> wholeClaims;
    // Each whole-object prefix is read once, before the loop compares against it.
    for (std::size_t end : ends)
        wholeClaims[end] = readAll(file.substr(0, end), c.options).found;
    for (std::size_t length = 0; length <= file.size(); ++length) {
        Reading prefix = readAll(file.substr(0, length), c.options);
        // upper_bound finds the first end beyond length, so the one before it is the last end at
        // or below length. For example, ends {0, 30, 80} and length 50 give 30. Because ends[0] is
        // 0, prev never leaves the vector.
        std::size_t whole = *std::prev(std::upper_bound(ends.begin(), ends.end(), length));
        const std::vector<std::string>& allowed = wholeClaims[whole];
        SCOPED_TRACE("prefix of " + std::to_string(length) + " bytes: " + file.substr(0, length));
        // A cut input may succeed or fail, but no status other than these two is allowed.
        EXPECT_TRUE(prefix.status == 0 || prefix.status == 1);
        // Asserted so that std::equal never reads past the end of allowed.
        ASSERT_LE(prefix.found.size(), allowed.size());
        EXPECT_TRUE(std::equal(prefix.found.begin(), prefix.found.end(), allowed.begin()));
    }
}

// Sixteen control points, shared by each bicubic_patch below.
const std::string patchPoints = "<0,0,0>,<1,0,0>,<2,0,0>,<3,0,0>,<0,1,0>,<1,1,1>,<2,1,1>,<3,1,0>,"
                                "<0,2,0>,<1,2,1>,<2,2,1>,<3,2,0>,<0,3,0>,<1,3,0>,<2,3,0>,<3,3,-0.5>";

// Each kind pairs its options with one or two whole objects, then a trailing newline that closes
// none.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryPrefix,
    ::testing::Values(
        PrefixCase{"SceneMesh",
                   {},
                   {{"// two meshes\n"},
                    {"mesh { triangle { <0,0,0>, <1,0,0>, <0,1,0> }\n"
                     "  smooth_triangle { <0,0,1>, <0,0,1>, <1,0,1>, <0,0.5,1>, <0,1,1>, <0.25,0,1> } }",
                     true},
                    {"\nmesh {\n  triangle { <-1.5,2e1,3>, <4,5,6>, <7,8,9.25> } texture { T }\n}", true},
                    {"\n"}}},
        PrefixCase{"ScenePatch",
                   {"-b"},
                   {{"bicubic_patch { type 1 flatness 0.1 u_steps 3 v_steps 2\n" + patchPoints + " }", true},
                    {"\nbicubic_patch { type 0 " + patchPoints + " }", true},
                    {"\n"}}},
        PrefixCase{"Sqz1",
                   {"-c"},
                   {{"\"SQZ1\",\n6,\n0,0,0,0,1,0,1,0,0,0,0,1,\n0.5,0.5,1,1,1,1,\n1,1,\n0,2,1,0,3,2,4,1,5,", true},
                    {"\n\"SQZ1\",\n3,\n-1.5,20,3,4,5,6,7,8,9.25,\n1,0,\n0,1,2,", true},
                    {"\n"}}},
        PrefixCase{"Sqz2",
                   {"-c"},
                   {{"\"SQZ2\",\n5,\n0,0,0,0,1,0,1,0,0,1,1,0,\n2,2,2,\n2,\n"
                     "1,0.1,3,2,\n0,1,2,3,4,0,1,2,3,4,0,1,2,3,4,0,\n"
                     "0,0,3,3,\n4,3,2,1,0,4,3,2,1,0,4,3,2,1,0,4,",
                     true},
                    {"\n"}}},
        PrefixCase{
            "Sqz3",
            {"-c"},
            {{"\"SQZ3\",\n7,\n0,0,0,0,1,0,1,0,0,1,1,0,\n0,0,1,0,0.1,1,0.1,0,1,\n1,1,\n1,3,2,0,1,3,4,5,6,7,", true},
             {"\n\"SQZ3\",\n4,\n0,0,0,1,0,0,0,1,0,1,1,0,\n2,0,\n1,2,3,4,", true},
             {"\n"}}}),
    [](const ::testing::TestParamInfo<PrefixCase>& info) { return info.param.name; });

} // namespace
} // namespace trevla
