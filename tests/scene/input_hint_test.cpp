/*
 * Checks the hint that a failed conversion (status 1) adds just before its last message, when the
 * input holds something the chosen options don't read. Each case gives options, input and the
 * exact lines expected, and convertText runs the converter on the text with those options. Where
 * two hints could apply, only one is expected.
 */
#include "test_support.h"

#include <gtest/gtest.h>

namespace trevla {
namespace input_hint_test {

using testing::CapturedMessages;
using testing::convertText;

struct HintCase {
    std::string name;
    std::vector<std::string> options;
    std::string input;
    std::vector<std::string> messages;
};

void PrintTo(const HintCase& c, std::ostream* out) {
    *out << c.name;
}

class InputHint : public ::testing::TestWithParam<HintCase> {};

TEST_P(InputHint, ComesJustBeforeTheLastLine) {
    const HintCase& c = GetParam();
    CapturedMessages messages;
    // Every case here fails to find anything, so the status is 1.
    EXPECT_EQ(convertText(c.input, c.options).status, 1);
    EXPECT_EQ(messages.lines, c.messages);
}

const std::string patchText = "bicubic_patch { <0,0,0> <1,0,0> <2,0,0> <3,0,0> }\n";
const std::string meshText = "mesh { triangle { <0,0,0>, <1,0,0>, <0,1,0> } }\n";
const std::string mesh2Text = "mesh2 { vertex_vectors { 3, <0,0,0>, <1,0,0>, <0,1,0> } face_indices { 0 } }\n";
const std::string sqzText = "\"SQZ1\",\n3,\n0,0,0,0,1,0,1,0,0,\n1,0,\n0,2,1,\n";
// The last line when nothing was found; with -b it is noPatches instead.
const std::string noObjects = "No objects found";
const std::string noPatches = "No bicubic patches found";

// Patches take precedence over SQZ records, and both SQZ records and scene text under -c take
// precedence over meshes. Words inside comments, an unknown record and any reading error bring no
// hint. A reading error under -b ends the run with the error alone, without the closing line.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputHint,
    ::testing::Values(
        HintCase{"PatchesWithoutB",
                 {},
                 "camera{}\n" + patchText,
                 {"The file holds bicubic patches: use -b to read them.", noObjects}},
        HintCase{"PatchesWithoutTheMeshKeyword",
                 {"-m"},
                 patchText,
                 {"The file holds bicubic patches: use -b to read them.", noObjects}},
        HintCase{"SqzWithoutC", {}, sqzText, {"The file holds SQZ records: use -c to read them.", noObjects}},
        HintCase{"SqzWithB", {"-b"}, sqzText, {"The file holds SQZ records: use -c to read them.", noPatches}},
        HintCase{"SceneTextWithC", {"-c"}, patchText, {"The file holds scene text, not SQZ: leave out -c.", noObjects}},
        HintCase{
            "MeshesWithB", {"-b"}, mesh2Text, {"The file holds meshes, not bicubic patches: leave out -b.", noPatches}},
        // When two apply, the first in order.
        HintCase{"PatchesBeforeSqz",
                 {},
                 sqzText + "// \n" + patchText,
                 {"The file holds bicubic patches: use -b to read them.", noObjects}},
        HintCase{"SqzBeforeMeshes",
                 {"-b"},
                 sqzText + meshText,
                 {"The file holds SQZ records: use -c to read them.", noPatches}},
        HintCase{"SceneTextBeforeMeshes",
                 {"-c", "-b"},
                 meshText,
                 {"The file holds scene text, not SQZ: leave out -c.", noObjects}},
        // No hint where none applies, for words in comments, or after an error.
        HintCase{"NothingToTell", {}, "camera { location <0,1,-3> }\n", {noObjects}},
        HintCase{"PatchKeywordInAComment", {}, "// bicubic_patch\n/* \"SQZ1\" */", {noObjects}},
        HintCase{"UnknownRecordWithC", {"-c"}, "\"SQZ4\",\n1,2,\n", {noObjects}},
        HintCase{"AfterASyntaxError",
                 {},
                 patchText + "mesh { triangle <0,0,0> }",
                 {"Error at line 2: '{' expected after 'triangle'", noObjects}},
        HintCase{"AfterAPatchError",
                 {"-b"},
                 meshText + "bicubic_patch <0,0,0>",
                 {"Error at line 2: '{' expected after bicubic_patch"}}),
    [](const auto& info) { return info.param.name; });

// Once an object is found, the trailing patch and SQZ text get no hint and the run succeeds.
TEST(InputHint, NothingChangesWhenObjectsWereFound) {
    CapturedMessages messages;
    EXPECT_EQ(convertText(meshText + patchText + sqzText).status, 0);
    EXPECT_EQ(messages.lines, std::vector<std::string>{"Found mesh with 1 triangles and 3 points."});
}

} // namespace
} // namespace trevla
