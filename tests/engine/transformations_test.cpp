/*
 * Runs scene text through convertText with option and transformation words, and checks the
 * messages and output that each word produces, in the order the words are given. Most tests drop
 * the "Found mesh" summaries with withoutSummaries, so only transformation messages are compared.
 * The shared twoMeshes scene has two objects whose boxes are <0,0,0>-<2,2,0> and
 * <10,0,0>-<12,4,0>; these boxes give the worked numbers below. Tests cover the whole-union and
 * per-object forms of centring and bounding, limit printing, failures that stop later words and
 * write nothing, and rounding after the words.
 */
#include "core/settings.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace trevla {
namespace transformations_test {

using testing::CapturedMessages;
using testing::convertText;

const std::string twoMeshes = "mesh{triangle{<0,0,0>,<2,0,0>,<0,2,0>}}\n"
                              "mesh{smooth_triangle{<10,0,0>,<0,0,1>,<12,0,0>,<0,0,1>,<10,4,0>,<0,0,1>}}\n";

// Keeps every line that does not begin with "Found mesh"; rfind from position 0 tests only the
// prefix, so the same text later in a line is kept.
std::vector<std::string> withoutSummaries(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines)
        if (line.rfind("Found mesh", 0) != 0)
            kept.push_back(line);
    return kept;
}

TEST(Transformations, WordsApplyInOrderWithTheirMessages) {
    CapturedMessages messages;
    // Scaling by 2 and then translating gives boxes <1,0,0>-<5,4,0> and <21,0,0>-<25,8,0>, hence
    // the union limits that -b- prints between the translation and the rotation.
    auto result = convertText(twoMeshes, {"-p"},
                              {"-s2", "-t1,0,0", "-b-", "-r1.5707963267948966,0,0,0,0,0,1", "-swapyz", "-swapzz"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(withoutSummaries(messages.lines),
              (std::vector<std::string>{
                  "Scaling objects by 2", "Translating objects by <1,0,0>", "Limits:", "  Min = <1, 0, 0>",
                  "  Max = <25, 8, 0>", "Rotating objects 1.57079632679 radians around <0,0,0>-<0,0,1>",
                  "Swapping y and z coordinates of objects", "Mirroring z coordinate of objects"}));
}

TEST(Transformations, NormalsOnlyTurnMirrorAndSwap) {
    CapturedMessages messages;
    auto result = convertText("mesh{smooth_triangle{<0,0,0>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1>}}", {"-p"},
                              {"-s3", "-t5,5,5", "-swapxz", "-swapyy"});
    // Scale and translation move only the points. The normal <0,0,1> changes only under -swapxz,
    // which makes it <1,0,0>, and under -swapyy, whose negated zero prints as -0. The point
    // <1,0,0> goes to <3,0,0>, then <8,5,5>, then <5,5,8>, then <5,-5,8>.
    EXPECT_EQ(result.output, "mesh{\n smooth_triangle{<5,-5,5><1,-0,0><5,-5,8><1,-0,0><5,-8,5><1,-0,0>}\n}\n");
}

TEST(Transformations, NegativeScaleKeepsNormalsFacingOut) {
    CapturedMessages messages;
    const std::string mesh = "mesh{smooth_triangle{<0,0,0>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1>}}";
    auto scaled = convertText(mesh, {"-p"}, {"-s-1"});
    auto mirrored = convertText(mesh, {"-p"}, {"-swapxx", "-swapyy", "-swapzz"});
    // A scale of -1 must give the same text as mirroring all three axes, normals included.
    EXPECT_EQ(scaled.output, mirrored.output);
}

TEST(Transformations, IndependentCenteringMovesEachObject) {
    CapturedMessages messages;
    auto together = convertText(twoMeshes, {"-p"}, {"-c"});
    // Centred together, the union box <0,0,0>-<12,4,0> has its centre at <6,2,0>, so there is one
    // translation of <-6,-2,-0>.
    EXPECT_EQ(withoutSummaries(messages.lines), std::vector<std::string>{"Translating objects by <-6,-2,-0>"});
    messages.lines.clear();
    // With -u each mesh is centred on its own box, whose centres are <1,1,0> and <11,2,0>, so
    // there are two translations, and -b- prints per-object limits.
    auto apart = convertText(twoMeshes, {"-p", "-u"}, {"-c", "-b-"});
    EXPECT_EQ(withoutSummaries(messages.lines),
              (std::vector<std::string>{"Translating mesh by <-1,-1,-0>", "Translating mesh by <-11,-2,-0>",
                                        "Limits of sub-object 1:", "  Min = <-1, -1, 0>", "  Max = <1, 1, 0>",
                                        "Limits of sub-object 2:", "  Min = <-1, -2, 0>", "  Max = <1, 2, 0>"}));
    EXPECT_NE(together.output, apart.output);
}

TEST(Transformations, IndependentFittingScalesEachObject) {
    CapturedMessages messages;
    // -b2 centres each mesh and scales it so that its largest extent is 2. The first spans 2, so
    // its factor is 1; the second spans 4 in y, so its factor is 0.5, leaving it 1 wide and 2
    // high.
    convertText(twoMeshes, {"-p", "-u"}, {"-b2", "-b-"});
    EXPECT_EQ(withoutSummaries(messages.lines),
              (std::vector<std::string>{"Translating mesh by <-1,-1,-0>", "Scaling mesh by 1",
                                        "Translating mesh by <-11,-2,-0>", "Scaling mesh by 0.5",
                                        "Limits of sub-object 1:", "  Min = <-1, -1, 0>", "  Max = <1, 1, 0>",
                                        "Limits of sub-object 2:", "  Min = <-0.5, -1, 0>", "  Max = <0.5, 1, 0>"}));
}

TEST(Transformations, PlusBoundListsEveryObjectInEveryLimitsPrint) {
    CapturedMessages messages;
    // A -b+ given last still makes the earlier -b- list each sub-object, so both limit prints
    // include the per-object entries.
    auto result = convertText(twoMeshes, {"-p"}, {"-b-", "-s2", "-b+"});
    const std::vector<std::string> first = {
        "Limits:",           "  Min = <0, 0, 0>", "  Max = <12, 4, 0>",      "Limits of sub-object 1:",
        "  Min = <0, 0, 0>", "  Max = <2, 2, 0>", "Limits of sub-object 2:", "  Min = <10, 0, 0>",
        "  Max = <12, 4, 0>"};
    std::vector<std::string> expected = first;
    expected.push_back("Scaling objects by 2");
    for (const char* line :
         {"Limits:", "  Min = <0, 0, 0>", "  Max = <24, 8, 0>", "Limits of sub-object 1:", "  Min = <0, 0, 0>",
          "  Max = <4, 4, 0>", "Limits of sub-object 2:", "  Min = <20, 0, 0>", "  Max = <24, 8, 0>"})
        expected.push_back(line);
    EXPECT_EQ(withoutSummaries(messages.lines), expected);
}

TEST(Transformations, BoundFitsTheWholeBody) {
    CapturedMessages messages;
    // The union's largest extent is 12 in x, so -b24 centres on <6,2,0> and scales by 24/12 = 2;
    // the point <2,0,0> becomes <-4,-2,0> and then <-8,-4,0>.
    auto result = convertText(twoMeshes, {"-p"}, {"-b24"});
    EXPECT_EQ(withoutSummaries(messages.lines),
              (std::vector<std::string>{"Translating objects by <-6,-2,-0>", "Scaling objects by 2"}));
    EXPECT_TRUE(result.output.starts_with("mesh{\n triangle{<-12,-4,0><-8,-4,0><-12,0,0>}\n}\n"));
}

TEST(Transformations, AFailingWordStopsTheLaterOnesAndNothingIsWritten) {
    testing::TempDir dir;
    CapturedMessages messages;
    std::string in = dir.write("in.pov", "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}");
    std::string out = dir.path("out.pov");
    // Rotating about two equal points fails, so the later -s10 never runs, the status is 1 and the
    // output file is never created.
    EXPECT_EQ(testing::run({"-p", "-r1", in, out, "-s2", "-r1,1,1,1,1,1,1", "-s10"}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_TRUE(messages.contains("Points are equal. No rotation made."));
    EXPECT_TRUE(messages.contains("Transformation -r1,1,1,1,1,1,1 failed: nothing was written."));
    EXPECT_FALSE(messages.contains("Scaling objects by 10"));
    // Under -q the operation's own message is silenced, the failure is not.
    dir.write("out.pov", "keep\n");
    messages.lines.clear();
    EXPECT_EQ(testing::run({"-q", "-y", in, out, "-s3", "-r1,0,0,0,0,0,0"}).status, 1);
    // The output file written before this run keeps its content after the failure.
    EXPECT_EQ(testing::readFile(out), "keep\n");
    EXPECT_EQ(messages.lines, std::vector<std::string>{"Transformation -r1,0,0,0,0,0,0 failed: nothing was written."});
}

TEST(Transformations, ABoundWithoutExtentIsRefused) {
    CapturedMessages messages;
    // All three points coincide, so the union has no extent and no factor can reach a bound; the
    // -s2 after it never reports.
    auto result = convertText("mesh{triangle{<1,1,1>,<1,1,1>,<1,1,1>}}", {"-p"}, {"-b", "-s2"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(withoutSummaries(messages.lines),
              (std::vector<std::string>{"Can't scale to a bound: the union has no extent",
                                        "Transformation -b failed: nothing was written."}));
}

// Coordinates near both ends of a double's range have an extent beyond it:
// the bound's factor would be 0 and flatten every point.
TEST(Transformations, ABoundOfAnExtentBeyondADoubleIsRefused) {
    // The message is the same whether -b has no size, a small one or a huge one, because the
    // failure comes from the extent of about 3.4e308, not from the size asked for.
    for (const std::string word : {"-b", "-b10", "-b1e308"}) {
        CapturedMessages messages;
        auto result = convertText("mesh{triangle{<1.7e308,0,0>,<-1.7e308,0,0>,<0,1,0>}}", {"-p"}, {word});
        EXPECT_EQ(result.status, 1) << word;
        EXPECT_EQ(result.output, "") << word;
        EXPECT_EQ(withoutSummaries(messages.lines),
                  (std::vector<std::string>{"Can't scale to a bound: the extent of the union is not a finite number",
                                            "Transformation " + word + " failed: nothing was written."}));
    }
}

TEST(Transformations, RoundingAppliesAgainAfterTheWords) {
    CapturedMessages messages;
    // The -r2 rounding is applied again after scaling, so 0.3333333 prints as 0.33.
    auto result = convertText("mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}", {"-p", "-r2"}, {"-s0.3333333"});
    EXPECT_EQ(result.output, "mesh{\n triangle{<0,0,0><0.33,0,0><0,0.33,0>}\n}\n");
}

TEST(Transformations, AnSqzMeshWithoutPointsLeavesTheUnionBoxAlone) {
    CapturedMessages messages;
    auto result =
        convertText("\"SQZ1\",\n0,\n0,0,\n\"SQZ1\",\n3,\n1,1,1,1,2,1,2,1,1,\n1,0,\n0,2,1,\n", {"-c"}, {"-b-"});
    EXPECT_EQ(result.status, 0);
    // The first SQZ block has no points, so the union box comes only from the second block's three
    // points, and its minimum is <1,1,1> rather than the origin.
    EXPECT_EQ(
        withoutSummaries(messages.lines),
        (std::vector<std::string>{"Empty mesh block found", "Limits:", "  Min = <1, 1, 1>", "  Max = <2, 2, 1>"}));
}

} // namespace
} // namespace trevla
