/*
 * Runs the converter on bicubic patch scenes through convertText and compares its messages, exit
 * status and output text with exact expectations. The helpers build scene text from a 4 by 4 grid
 * of control points, and the text -p is expected to write for it; the parameterized cases cover
 * keywords, defaults, shared points and reading errors. Further tests check the SQZ2 records
 * written without -p: when a patch gets a full parameter line or a short -1 entry, the exact
 * record of one patch, reading records back with -c, and errors in hand-made records whose line
 * numbers follow from a fixed three-line head.
 */
#include "patches/bpatches.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace trevla {
namespace patches_test {

using testing::CapturedMessages;
using testing::convertText;

// Sixteen control points of a 4 by 4 grid whose rows start at z = row0.
std::string grid(int row0, const std::string& separator = ",") {
    // Each point is written as <column,0,row0+row> followed by the separator, so grid(0) starts
    // with "<0,0,0>," whose eight characters substr(8) drops, leaving 15 points.
    std::ostringstream text;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            text << '<' << column << ",0," << row0 + row << '>' << separator;
    return text.str();
}

std::string patch(const std::string& parameters, const std::string& body) {
    return "bicubic_patch {" + parameters + "\n" + body + "}\n";
}

// Builds the text -p is expected to write for grid(row0) under the given header: no space before
// the brace, each row of four points on its own line indented by one space, and nothing between
// the points.
std::string writtenPatch(const std::string& header, int row0) {
    std::ostringstream text;
    text << "bicubic_patch{" << header;
    for (int row = 0; row < 4; ++row) {
        text << "\n ";
        for (int column = 0; column < 4; ++column)
            text << '<' << column << ",0," << row0 + row << '>';
    }
    text << "}\n";
    return text.str();
}

struct PatchCase {
    std::string name;
    std::string scene;
    std::vector<std::string> messages;
    std::string output; // -p output; not checked when the run fails
};

void PrintTo(const PatchCase& c, std::ostream* out) {
    *out << c.name;
}

class PatchReading : public ::testing::TestWithParam<PatchCase> {};

TEST_P(PatchReading, ReadsAndWritesSceneText) {
    const PatchCase& c = GetParam();
    CapturedMessages messages;
    auto result = convertText(c.scene, {"-b", "-p"});
    EXPECT_EQ(messages.lines, c.messages);
    // A case with an empty expected output is a failing run that must end with status 1 and write
    // nothing; every other case must end with status 0.
    EXPECT_EQ(result.status, c.output.empty() ? 1 : 0);
    EXPECT_EQ(result.output, c.output);
}

// In TwoPatchesSharingARow grid(0) and grid(3) both hold the row z = 3, so 16 + 16 - 4 = 28
// points. In SeventeenthVectorAndNestedBlocks the <0,0,0> inside texture stands in for the point
// substr(8) dropped, while <9,9,9> and the rgb vector are not written. ShortVectorsAndTwelveDigits
// shows a two-value vector taking z = 0 and values written with twelve significant digits.
// FewerThanSixteenControlPoints stops at the first patch, whose 15 points come from substr(8).
INSTANTIATE_TEST_SUITE_P(
    Cases, PatchReading,
    ::testing::Values(
        PatchCase{"Keywords",
                  "camera{} " + patch("type 1 flatness 0.01 u_steps 4 v_steps 4", grid(0)),
                  {"Found 1 bicubic patches and 16 points."},
                  writtenPatch("type 1 flatness 0.01 u_steps 4 v_steps 4", 0)},
        PatchCase{"Defaults",
                  patch("", grid(0, " ")),
                  {"Found 1 bicubic patches and 16 points."},
                  writtenPatch("type 0 flatness 0 u_steps 3 v_steps 3", 0)},
        PatchCase{"StepsAreCutToIntegersAndKeywordsMayComeAnywhere",
                  patch("u_steps 4.9", grid(0) + " texture { v_steps 7 } type 1"),
                  {"Found 1 bicubic patches and 16 points."},
                  writtenPatch("type 1 flatness 0 u_steps 4 v_steps 7", 0)},
        PatchCase{"SeventeenthVectorAndNestedBlocks",
                  patch("", "texture{ <0,0,0> } " + grid(0).substr(8) + "<9,9,9> pigment { rgb <1,0,0> }"),
                  {"Found 1 bicubic patches and 16 points."},
                  writtenPatch("type 0 flatness 0 u_steps 3 v_steps 3", 0)},
        PatchCase{"TwoPatchesSharingARow",
                  patch("", grid(0)) + patch("", grid(3)),
                  {"Found 2 bicubic patches and 28 points."},
                  writtenPatch("type 0 flatness 0 u_steps 3 v_steps 3", 0) +
                      writtenPatch("type 0 flatness 0 u_steps 3 v_steps 3", 3)},
        PatchCase{"ShortVectorsAndTwelveDigits",
                  patch("", "<0.3333333333333333,1> " + grid(0).substr(8)),
                  {"Found 1 bicubic patches and 16 points."},
                  "bicubic_patch{type 0 flatness 0 u_steps 3 v_steps 3\n <0.333333333333,1,0><1,0,0><2,0,0><3,0,0>\n"
                  " <0,0,1><1,0,1><2,0,1><3,0,1>\n <0,0,2><1,0,2><2,0,2><3,0,2>\n <0,0,3><1,0,3><2,0,3><3,0,3>}\n"},
        PatchCase{"NoPatches",
                  "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}",
                  {"The file holds meshes, not bicubic patches: leave out -b.", "No bicubic patches found"},
                  ""},
        PatchCase{"FloatExpectedAfterFlatness",
                  patch("flatness <1,2,3>", grid(0)),
                  {"Error at line 1: Float number expected after flatness"},
                  ""},
        PatchCase{"FloatExpectedAfterWord",
                  patch("u_steps four", grid(0)),
                  {"Error at line 2: Float number expected after u_steps"},
                  ""},
        PatchCase{"BraceExpected", "bicubic_patch\n<1,2,3>", {"Error at line 2: '{' expected after bicubic_patch"}, ""},
        PatchCase{"UnreadableVector", patch("", "<a,b,c>"), {"Invalid vector at line 2"}, ""},
        PatchCase{"VectorNotClosed", patch("", "<1,2,3,4>"), {"Error at line 2: '>' expected "}, ""},
        PatchCase{"InputEndsInsideAPatch", "bicubic_patch { " + grid(0), {"Missing '}'"}, ""},
        PatchCase{"FewerThanSixteenControlPoints",
                  patch("", grid(0).substr(8)) + patch("", grid(0)),
                  {"Error at line 2: bicubic_patch with 15 control points, 16 expected"},
                  ""},
        PatchCase{
            "TypeMinusOne", patch("type -1", grid(0)), {"Error at line 1: bicubic_patch type -1 is not supported"}, ""},
        PatchCase{"StepsBeyond32Bits",
                  patch("v_steps 4294967299", grid(0)),
                  {"Error at line 1: number out of range after v_steps: 4294967299"},
                  ""},
        PatchCase{"OverlongNumberIsQuotedShort",
                  patch("u_steps " + std::string(5000, '7'), grid(0)),
                  {"Error at line 1: number out of range after u_steps: " + std::string(40, '7') + "\u2026"},
                  ""}),
    [](const auto& info) { return info.param.name; });

// -p2 must write patches exactly as -p does.
TEST(PatchWriting, Mesh2OutputIsTheSceneText) {
    CapturedMessages messages;
    const std::string scene = patch("type 1", grid(0)) + patch("", grid(5));
    EXPECT_EQ(convertText(scene, {"-b", "-p2"}).output, convertText(scene, {"-b", "-p"}).output);
}

TEST(PatchWriting, TransformationsMoveControlPoints) {
    CapturedMessages messages;
    // The first control points show -t1,0,0 applied before -s2: x = 0 becomes (0 + 1) * 2 = 2 and
    // x = 1 becomes (1 + 1) * 2 = 4.
    auto result = convertText(patch("", grid(0)), {"-b", "-p"}, {"-t1,0,0", "-s2"});
    EXPECT_TRUE(result.output.starts_with("bicubic_patch{type 0 flatness 0 u_steps 3 v_steps 3\n <2,0,0><4,0,0>"));
}

// parameters holds each patch's header text; full says whether that patch must get a full record,
// a parameter line then a point-number line, or a one-line short entry starting with -1.
struct SqzCase {
    std::string name;
    std::vector<std::string> parameters;
    std::vector<bool> full;
};

TEST(PatchRecords, FullAndShortEntries) {
    // A short entry appears only when the parameters equal those of the patch just before: ABA
    // repeats u_steps 5 after u_steps 6 and still gets a full record.
    const SqzCase cases[] = {
        {"SameParameters", {"type 1 flatness 0.01", "type 1 flatness 0.01"}, {true, false}},
        {"FlatnessDiffers", {"flatness 0.01", "flatness 0.02"}, {true, true}},
        {"ABA", {"u_steps 5", "u_steps 6", "u_steps 5"}, {true, true, true}},
        {"DefaultsTwice", {"", "", ""}, {true, false, false}},
    };
    for (const SqzCase& c : cases) {
        CapturedMessages messages;
        std::string scene;
        for (std::size_t i = 0; i < c.parameters.size(); ++i)
            scene += patch(c.parameters[i], grid(static_cast<int>(3 * i)));
        auto sqz = convertText(scene, {"-b"});
        std::string countLine = "\n";
        // The patch count line reads "\n<count>,\n"; finding it skips the point block, then the
        // first getline reads the empty rest of the line before it and the second the count
        // itself.
        countLine.append(std::to_string(c.parameters.size())).append(",\n");
        std::istringstream lines(sqz.output.substr(sqz.output.find(countLine)));
        std::string line;
        std::getline(lines, line);
        std::getline(lines, line);
        for (bool full : c.full) {
            std::getline(lines, line);
            if (full) {
                // A full record: four parameters on one line, then sixteen point numbers on the
                // next, each value followed by a comma.
                EXPECT_EQ(std::count(line.begin(), line.end(), ','), 4) << c.name << ": " << line;
                std::getline(lines, line);
                EXPECT_EQ(std::count(line.begin(), line.end(), ','), 16) << c.name;
            } else {
                // A short entry: -1 and the sixteen point numbers on one line, so 17 commas.
                EXPECT_TRUE(line.starts_with("-1,")) << c.name << ": " << line;
                EXPECT_EQ(std::count(line.begin(), line.end(), ','), 17) << c.name;
            }
        }
        // Reading the records back with -c must give the same -p text as converting the scene
        // directly.
        auto back = convertText(sqz.output, {"-c", "-p"});
        EXPECT_EQ(back.output, convertText(scene, {"-b", "-p"}).output) << c.name;
        EXPECT_EQ(messages.lines.front(), messages.lines.back()) << c.name;
    }
}

TEST(PatchRecords, ExactRecordOfOnePatch) {
    CapturedMessages messages;
    auto sqz = convertText(patch("type 1 flatness 0.5", grid(0)), {"-b"});
    EXPECT_EQ(sqz.output, "\"SQZ2\",\n16,\n0,0,0,0,0,1,0,0,2,0,0,3,\n1,0,0,1,0,1,1,0,2,1,0,3,\n"
                          "2,0,0,2,0,1,2,0,2,2,0,3,\n3,0,0,3,0,1,3,0,2,3,0,3,\n1,\n1,0.5,3,3,\n"
                          "0,4,8,12,1,5,9,13,2,6,10,14,3,7,11,15,\n");
}

TEST(PatchRecords, MeshAndPatchRecordsReadInOrder) {
    CapturedMessages messages;
    auto mesh = convertText("mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}");
    auto patches = convertText(patch("", grid(0)), {"-b"});
    // Records of both kinds must be read one after another in the given order and written again
    // unchanged.
    auto both = convertText(mesh.output + patches.output + mesh.output, {"-c"});
    EXPECT_EQ(both.status, 0);
    EXPECT_EQ(both.output, mesh.output + patches.output + mesh.output);
}

struct BadCase {
    std::string name;
    std::string body; // after the point block of two points
    std::string message;
};

void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class BadPatchRecords : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadPatchRecords, AreReportedAndEndTheReading) {
    CapturedMessages messages;
    auto result = convertText("\"SQZ2\",\n2,\n0,0,0,1,1,1,\n" + GetParam().body, {"-c"});
    EXPECT_EQ(result.status, 1);
    // ASSERT ends the test before front() could be called on an empty list.
    ASSERT_FALSE(messages.lines.empty());
    EXPECT_EQ(messages.lines.front(), GetParam().message);
}

// Sixteen point numbers, all 0 or 1 and so inside the two-point block.
const std::string sixteen = "0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,";

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPatchRecords,
    ::testing::Values(
        BadCase{"ControlPointBeyondTheBlock", "1,\n0,0,3,3,\n0,1,2,0,1,0,1,0,1,0,1,0,1,0,1,0,\n",
                "Error at line 6: point number 2 is not in the point block"},
        BadCase{"NegativeControlPoint", "1,\n0,0,3,3,\n0,-1,",
                "Error at line 6: point number -1 is not in the point block"},
        BadCase{"NegativeCount", "-2,\n", "Error at line 4: invalid count -2"},
        BadCase{"AbsurdCount", "4000000000,\n0,0,3,3,\n" + sixteen,
                "Error at line 6: the record is cut off by the end of the input"},
        BadCase{"CutOff", "1,\n0,0,3,", "Error at line 5: the record is cut off by the end of the input"},
        BadCase{"TypeBeyond32Bits", "1,\n4294967296,0,3,3,\n" + sixteen,
                "Error at line 5: number out of range: 4294967296"},
        BadCase{"FlatnessBeyondADouble", "1,\n0,1e999,3,3,\n" + sixteen, "Error at line 5: number out of range: 1e999"},
        BadCase{"MissingComma", "1,\n0,0,3,3\n" + sixteen, "Error at line 6: ',' expected "},
        BadCase{"StepsWithAPoint", "1,\n0,0,3.5,3,\n" + sixteen, "Error at line 5: '3.5' is not an integer"},
        BadCase{"FlatnessAsAWord", "1,\n0,inf,3,3,\n" + sixteen, "Error at line 5: 'inf' is not a number"},
        BadCase{"ControlPointWithAnExponent", "1,\n0,0,3,3,\n1e0,1,0,1,0,1,0,1,0,1,0,1,0,1,0,1,\n",
                "Error at line 6: '1e0' is not an integer"}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace trevla
