/*
 * Tests that reading scene text finds the mesh blocks, counts their triangles and points, and
 * reports errors with their line numbers. The parameterised suite runs each ReadCase's scene and
 * options through convertText while CapturedMessages collects the delivered lines. It then
 * compares those lines in order, and the status, with the case. readMesh calls parseOptions and
 * readSceneMeshes directly to inspect the first mesh, and it resets the global settings
 * afterwards. The other tests cover optional commas, short vectors, the separate corner and normal
 * sets, rounding before the degenerate test, epsilon, escaped strings and bytes above ASCII.
 */
#include "core/settings.h"
#include "engine/options.h"
#include "mesh/mesh.h"
#include "mesh/scene_reader.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace trevla {
namespace scene_reader_test {

using testing::setSize;

using testing::CapturedMessages;
using testing::convertText;

// One row of the reading table: name becomes the test name through the lambda passed to
// INSTANTIATE_TEST_SUITE_P, and the cases expect status 1 whenever an error or "No objects found"
// is among the messages, even if a mesh was found earlier.
struct ReadCase {
    std::string name;
    std::vector<std::string> options;
    std::string scene;
    std::vector<std::string> messages; // every line delivered, in order
    int status;
};

// gtest prints a parameter through this overload; printing only the name keeps failure output to
// the case's name instead of the whole scene.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class SceneReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SceneReading, DeliversTheSummaryAndStatus) {
    const ReadCase& c = GetParam();
    // The capture exists before convertText runs, and its lines are compared whole, so an extra,
    // missing or reordered message fails the case.
    CapturedMessages messages;
    auto result = convertText(c.scene, c.options);
    EXPECT_EQ(messages.lines, c.messages);
    EXPECT_EQ(result.status, c.status);
}

// Three distinct corners, so a mesh of tri alone reports 1 triangle and 3 points; tri2 shares no
// corner with it, so the two together give 6 points.
const std::string tri = "triangle{<0,0,0>,<1,0,0>,<0,1,0>}";
const std::string tri2 = "triangle{<5,0,0>,<6,0,0>,<5,1,0>}";
// Corners and normals are counted in separate sets: three corners plus the one repeated normal
// <0,0,1> give the 4 points reported for this triangle.
const std::string smooth = "smooth_triangle{<0,0,0>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1>}";

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneReading,
    ::testing::Values(
        ReadCase{"EverythingOutsideMeshesIsPassedOver",
                 {},
                 "camera{location<0,1,-3>} light_source{<1,2,3> color rgb 1} " + tri2 +
                     " // triangle 7\n#declare M = \"mesh {\";\nmesh{" + tri + "}",
                 {"Found mesh with 1 triangles and 3 points."},
                 0},
        ReadCase{"MixedCounts",
                 {},
                 "mesh{" + tri + tri2 + "triangle{<9,9,9><8,8,8><7,7,7>}" + smooth +
                     "smooth_triangle{<0,0,0>,<1,0,0>,<3,3,3>,<0,1,0>,<4,4,4>,<0,0,-1>}}",
                 {"Found mesh with 3 triangles, 2 smooth triangles and 15 points."},
                 0},
        ReadCase{"SeveralMeshes",
                 {},
                 "mesh{" + tri + "} mesh{" + smooth + "}",
                 {"Found mesh with 1 triangles and 3 points.", "Found mesh with 1 smooth triangles and 4 points."},
                 0},
        ReadCase{"DegenerateKeptByDefault",
                 {},
                 "mesh{triangle{<0,0,0>,<0,0,0>,<1,0,0>}}",
                 {"Found mesh with 1 triangles and 2 points."},
                 0},
        ReadCase{"DegenerateDropped",
                 {"-d"},
                 "mesh{triangle{<0,0,0>,<0,0,0>,<1,0,0>}" + tri + "}",
                 {"Found mesh with 1 triangles and 3 points.", "1 degenerate triangles ignored."},
                 0},
        ReadCase{"DegenerateWithinEpsilon",
                 {"-d", "-e0.01"},
                 "mesh{triangle{<0,0,0>,<0.005,0.005,0.005>,<1,0,0>} triangle{<0,0,0>,<0.01,0,0>,<0,1,0>}}",
                 {"Found mesh with 1 triangles and 3 points.", "1 degenerate triangles ignored."},
                 0},
        ReadCase{"SmoothWithEqualNormalsIsNotDegenerate",
                 {"-d"},
                 "mesh{" + smooth + "}",
                 {"Found mesh with 1 smooth triangles and 4 points."},
                 0},
        ReadCase{"EmptyBlockDoesNotStopTheReading",
                 {},
                 "mesh { } mesh{" + tri + "}",
                 {"Empty mesh block found", "Found mesh with 1 triangles and 3 points."},
                 0},
        ReadCase{"OnlyAnEmptyBlock", {}, "mesh { texture{} }", {"Empty mesh block found", "No objects found"}, 1},
        ReadCase{"AllTrianglesDropped",
                 {"-d"},
                 "mesh{triangle{<0,0,0>,<0,0,0>,<1,0,0>}}",
                 {"Empty mesh block found", "No objects found"},
                 1},
        ReadCase{"NoMesh", {}, "camera{} " + tri, {"No objects found"}, 1},
        ReadCase{"IgnoringTheMeshKeyword",
                 {"-m"},
                 "mesh{" + tri + "} mesh{" + tri2 + "}",
                 {"Found mesh with 2 triangles and 6 points."},
                 0},
        ReadCase{
            "UnmatchedBrace", {"-m"}, tri + "\n}", {"Error: Unmatched '}' found at line 2", "No objects found"}, 1},
        ReadCase{"BraceMissingAfterMesh",
                 {},
                 "mesh\n<1,2,3>",
                 {"Error at line 2: '{' expected after 'mesh'", "No objects found"},
                 1},
        ReadCase{"BraceMissingAfterTriangle",
                 {},
                 "mesh{triangle <0,0,0>}",
                 {"Error at line 1: '{' expected after 'triangle'", "No objects found"},
                 1},
        ReadCase{"BraceMissingAfterSmoothTriangle",
                 {},
                 "mesh{smooth_triangle <0,0,0>}",
                 {"Error at line 1: '{' expected after 'smooth_triangle'", "No objects found"},
                 1},
        ReadCase{
            "VectorNotOpened", {}, "mesh{triangle{0,0,0>}}", {"Error at line 1: '<' expected ", "No objects found"}, 1},
        ReadCase{"VectorNotClosed",
                 {},
                 "mesh{triangle{<0,0,0,<1,0,0>}}",
                 {"Error at line 1: '>' expected ", "No objects found"},
                 1},
        ReadCase{
            "VectorUnreadable", {}, "mesh{\ntriangle{<a,b,c>}}", {"Invalid vector at line 2", "No objects found"}, 1},
        ReadCase{
            "VectorOutOfRange", {}, "mesh{triangle{<1e999,0,0>}}", {"Invalid vector at line 1", "No objects found"}, 1},
        ReadCase{"InputEndsInsideTriangle",
                 {},
                 "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>",
                 {"Missing '}'", "No objects found"},
                 1},
        ReadCase{"InputEndsInsideMesh", {}, "mesh{" + tri, {"Missing '}'", "No objects found"}, 1},
        ReadCase{"LateSyntaxErrorKeepsEarlierMeshes",
                 {},
                 "mesh{" + tri + "}\nmesh{\ntriangle{<0,0,0>,<1,0,0> <0,1>x}",
                 {"Found mesh with 1 triangles and 3 points.", "Missing '}'"},
                 1},
        ReadCase{"CarriageReturnLineEnds",
                 {},
                 "mesh{\rtriangle{<0,0,0>,\r\n<1,0,0>\r<a,b,c>}}",
                 {"Invalid vector at line 4", "No objects found"},
                 1}),
    [](const auto& info) { return info.param.name; });

// Reads the first mesh of a scene with the given options.
std::unique_ptr<Mesh> readMesh(const std::string& scene, const std::vector<std::string>& options = {}) {
    // The first word stands where a program name would, so the options follow it as in an argument
    // vector.
    std::vector<std::string> args{"trevla"};
    args.insert(args.end(), options.begin(), options.end());
    // The stream pointer passed to parseOptions is not read afterwards; the scene comes from the
    // istringstream below.
    std::istream* ignored = nullptr;
    parseOptions(args, ignored);
    std::istringstream in(scene);
    InputSource source{in, 1, {}, {}};
    ObjectList objects;
    // Every scene given to readMesh must read without error.
    EXPECT_TRUE(readSceneMeshes(source, objects));
    // Restores default settings so the options of this call do not carry into the next test.
    settings = Settings{};
    return testing::takeFirstMesh(objects);
}

// Looks up corner k of triangle t through its index into the mesh's point list.
Vector corner(const Mesh& mesh, std::size_t t, unsigned k) {
    return mesh.points[mesh.triangles[t].points[k]];
}

TEST(SceneReader, CommasAreOptionalAndShortVectorsGetZeros) {
    // The four entries spell the same triangle: no commas, a trailing comma, spaces and short
    // vectors, and a nested texture; a short vector gets zeros, so <1> is <1,0,0> and <0,1> is
    // <0,1,0>.
    for (const char* entry :
         {"triangle{<0,0,0><1,0,0><0,1,0>}", "triangle{<0,0,0>,<1,0,0>,<0,1,0>,}", "triangle{<0 0 0> <1 0> <0,1>}",
          "triangle{<0,0,0>,<1>,<0,1,0> texture{pigment{color "
          "rgb<1,0,0>}}}"}) {
        auto mesh = readMesh(std::string("mesh{texture{pigment{rgb 1}}") + entry + "}");
        ASSERT_EQ(mesh->triangles.size(), 1u) << entry;
        // These four checks cover one given and one zero-filled coordinate of corners 1 and 2,
        // which every entry writes differently.
        EXPECT_EQ(corner(*mesh, 0, 1).x, 1.0) << entry;
        EXPECT_EQ(corner(*mesh, 0, 1).y, 0.0) << entry;
        EXPECT_EQ(corner(*mesh, 0, 2).y, 1.0) << entry;
        EXPECT_EQ(corner(*mesh, 0, 2).z, 0.0) << entry;
    }
}

TEST(SceneReader, SmoothTrianglesKeepCornersAndNormalsInTheirSets) {
    // The first corner and every normal have the same value <0,0,1>, yet they land in different
    // sets under different indices, while the three equal normals share one entry.
    auto mesh = readMesh("mesh{smooth_triangle{<0,0,1>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1>}}");
    const Mesh::Triangle& t = mesh->triangles[0];
    EXPECT_TRUE(t.smooth());
    EXPECT_EQ(setSize(*mesh, 0), 3u);
    EXPECT_EQ(setSize(*mesh, 1), 1u);
    EXPECT_NE(t.points[0], t.normals[0]);
    EXPECT_EQ(t.normals[0], t.normals[2]);
    EXPECT_EQ(mesh->smoothCount, 1u);
}

TEST(SceneReader, RoundingAppliesBeforeTheDegenerateTest) {
    // With -r2, 0.123456 is stored as 0.12.
    auto rounded = readMesh("mesh{triangle{<0.123456,0,0>,<1,0,0>,<0,1,0>}}", {"-r2"});
    EXPECT_EQ(corner(*rounded, 0, 0).x, 0.12);
    // Rounded to two places, 0.001 and 0.002 both become 0, so two corners coincide and -d drops
    // the triangle; only tri remains and the count of dropped triangles is 1.
    auto dropped = readMesh("mesh{triangle{<0.001,0,0>,<0.002,0,0>,<0,1,0>} " + tri + "}", {"-r2", "-d"});
    EXPECT_EQ(dropped->triangles.size(), 1u);
    EXPECT_EQ(dropped->degenerateCount, 1u);
}

TEST(SceneReader, EpsilonAloneKeepsDistinctPointsApart) {
    CapturedMessages messages;
    // -e without a value still keeps <0,1,0> and <0,0,1> apart, so the record lists three points.
    auto result = convertText("mesh{triangle{<0,0,0>,<0,1,0>,<0,0,1>}}", {"-e"});
    EXPECT_EQ(result.output, "\"SQZ1\",\n3,\n0,0,0,0,0,1,0,1,0,\n1,0,\n0,2,1,\n");
}

TEST(SceneReader, StringsEndingInAnEscapedBackslashDoNotSwallowMeshes) {
    CapturedMessages messages;
    // The scene declares a string ending in an escaped backslash and one holding an escaped quote
    // and "mesh{"; if either closing quote were taken as escaped, the real mesh after them would
    // be read as string text.
    auto result =
        convertText("#declare Dir = \"C:\\\\maps\\\\\";\n#declare Q = \"say \\\"mesh{\\\"\";\nmesh{" + tri + "}");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(messages.contains("Found mesh with 1 triangles and 3 points."));
}

TEST(SceneReader, BytesAboveAsciiArePassedOver) {
    CapturedMessages messages;
    // Bytes above 127 come before the mesh keyword and inside a comment; the mesh must still be
    // found.
    auto result = convertText("\xEF\xBB\xBFmesh{ // caf\xC3\xA9 M\xC3\xBCller\n" + tri + "}");
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(messages.contains("Found mesh with 1 triangles and 3 points."));
}

} // namespace scene_reader_test
} // namespace trevla
