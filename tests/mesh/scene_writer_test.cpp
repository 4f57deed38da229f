/*
 * Tests the exact scene text written with -p (mesh blocks) and -p2 (mesh2 blocks), including
 * number formatting, line breaking, normals and texture coordinates. The parameterised suite
 * converts each WriteCase and compares the whole output byte for byte; cases with -c feed record
 * text starting "SQZ1" back in. Further tests check that texture coordinates escape rounding,
 * merging and transformation, that the SQZ output drops them with a single note, and that scene
 * text survives a trip through SQZ. The last test runs the program on example scenes and hands
 * every written include to testing::rendersInPovRay.
 */
#include "test_support.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace trevla {
namespace scene_writer_test {

using testing::CapturedMessages;
using testing::convertText;

// The flat and the smooth triangle share the corners <1,0,0> and <0,1,0>, so -p2 writes two mesh2
// objects with the same four vertices.
const std::string flatAndSmooth = "mesh { triangle{<0,0,0>,<1,0,0>,<0,1,0>} "
                                  "smooth_triangle{<0,0,1>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1>} }";

// Triangles i < n along x: (i,0,0), (i+1,0,0), (i,1,0).
std::string flatStrip(int n) {
    // Corners on the x axis are shared by neighbours, so a strip of n triangles has 2n + 1
    // distinct points: 9 for n = 4 and 11 for n = 5.
    std::ostringstream text;
    text << "mesh{";
    for (int i = 0; i < n; ++i)
        text << "triangle{<" << i << ",0,0>,<" << i + 1 << ",0,0>,<" << i << ",1,0>}";
    text << "}";
    return text.str();
}

// One row of the writing table; every row must convert with status 0 and produce exactly output.
struct WriteCase {
    std::string name;
    std::string scene;
    std::vector<std::string> options;
    std::string output;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class SceneWriting : public ::testing::TestWithParam<WriteCase> {};

// Messages are captured so that the reader's summary lines stay out of the run's output.
TEST_P(SceneWriting, WritesExactText) {
    const WriteCase& c = GetParam();
    CapturedMessages messages;
    auto result = convertText(c.scene, c.options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, c.output);
}

// Worked formats: numbers get twelve significant digits, so 0.3333333333333333 becomes
// 0.333333333333, 1e-5 becomes 1e-05 and -0 stays -0. In mesh2 the vertex list is sorted, so
// <0,0,0><0,1,0><1,0,0> gives the triangle's corners <0,0,0>,<1,0,0>,<0,1,0> the indices <0,2,1>.
// Vectors and faces go four to a line: four faces end their line before the closing brace, and a
// fifth stays on a last line without one. Sections come in the order vertices, normals, uvs, face,
// normal and uv indices.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneWriting,
    ::testing::Values(
        WriteCase{"OneFlatTriangle",
                  "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}",
                  {"-p"},
                  "mesh{\n triangle{<0,0,0><1,0,0><0,1,0>}\n}\n"},
        WriteCase{"SmoothListsCornersAndNormalsAlternately",
                  "mesh{smooth_triangle{<0,0,0>,<0,0,1>,<1,0,0>,<0,0.5,1>,<0,1,0>,<0,1,1>}}",
                  {"-p"},
                  "mesh{\n smooth_triangle{<0,0,0><0,0,1><1,0,0><0,0.5,1><0,1,0><0,1,1>}\n}\n"},
        WriteCase{"TwelveDigits",
                  "mesh{triangle{<0.3333333333333333,2.5,100>,<1e-5,0,0>,<0,1e12,-0>}}",
                  {"-p"},
                  "mesh{\n triangle{<0.333333333333,2.5,100><1e-05,0,0><0,1e+12,-0>}\n}\n"},
        WriteCase{"Mesh2OfOneFlatTriangle",
                  "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}",
                  {"-p2"},
                  "mesh2{\nvertex_vectors{3,\n<0,0,0><0,1,0><1,0,0>\n}\nface_indices{1,\n<0,2,1>}}\n"},
        WriteCase{"Mesh2OfBothKindsWritesTwoObjects",
                  flatAndSmooth,
                  {"-p2"},
                  "mesh2{\nvertex_vectors{4,\n<0,0,0><0,0,1><0,1,0><1,0,0>\n}\nface_indices{1,\n<0,3,2>}}\n"
                  "mesh2{\nvertex_vectors{4,\n<0,0,0><0,0,1><0,1,0><1,0,0>\n}\nnormal_vectors{1,\n<0,0,1>\n}\n"
                  "face_indices{1,\n<1,3,2>}\nnormal_indices{1,\n<0,0,0>}}\n"},
        WriteCase{"Mesh2OfSmoothTrianglesOnly",
                  "mesh{smooth_triangle{<0,0,0>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1>}}",
                  {"-p2"},
                  "mesh2{\nvertex_vectors{3,\n<0,0,0><0,1,0><1,0,0>\n}\nnormal_vectors{1,\n<0,0,1>\n}\n"
                  "face_indices{1,\n<0,2,1>}\nnormal_indices{1,\n<0,0,0>}}\n"},
        WriteCase{"FourFacesEndTheirLine",
                  flatStrip(4),
                  {"-p2"},
                  "mesh2{\nvertex_vectors{9,\n<0,0,0><0,1,0><1,0,0><1,1,0>\n<2,0,0><2,1,0><3,0,0><3,1,0>\n"
                  "<4,0,0>\n}\nface_indices{4,\n<0,2,1><2,4,3><4,6,5><6,8,7>\n}}\n"},
        WriteCase{"FiveFacesLeaveOneOnTheLastLine",
                  flatStrip(5),
                  {"-p2"},
                  "mesh2{\nvertex_vectors{11,\n<0,0,0><0,1,0><1,0,0><1,1,0>\n<2,0,0><2,1,0><3,0,0><3,1,0>\n"
                  "<4,0,0><4,1,0><5,0,0>\n}\nface_indices{5,\n<0,2,1><2,4,3><4,6,5><6,8,7>\n<8,10,9>}}\n"},
        WriteCase{"Mesh2AfterSqzSeparatesNormalsFromCorners",
                  "\"SQZ1\",\n3,\n0,0,0,0,1,0,1,0,0,\n0,1,\n0,0,2,0,1,0,\n",
                  {"-c", "-p2"},
                  "mesh2{\nvertex_vectors{3,\n<0,0,0><0,1,0><1,0,0>\n}\nnormal_vectors{1,\n<0,0,0>\n}\n"
                  "face_indices{1,\n<0,2,1>}\nnormal_indices{1,\n<0,0,0>}}\n"},
        WriteCase{"TriangleUvVectorsAreReadAndWritten",
                  "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0> uv_vectors <0,0>,<1,0> <0.333333333333333,1> texture{T}}"
                  "smooth_triangle{<0,0,1>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1> uv_vectors<1,1><1,0><0,1>}}",
                  {"-p"},
                  "mesh{\n triangle{<0,0,0><1,0,0><0,1,0> uv_vectors<0,0><1,0><0.333333333333,1>}\n"
                  " smooth_triangle{<0,0,1><0,0,1><1,0,0><0,0,1><0,1,0><0,0,1> uv_vectors<1,1><1,0><0,1>}\n}\n"},
        WriteCase{"Mesh2ListsUvsAfterTheNormalsAndUvIndicesLast",
                  "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0> uv_vectors <0,0>,<1,0>,<0,1>}"
                  "smooth_triangle{<0,0,1>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1> uv_vectors<1,1><1,0><0,1>}}",
                  {"-p2"},
                  "mesh2{\nvertex_vectors{4,\n<0,0,0><0,0,1><0,1,0><1,0,0>\n}\nuv_vectors{4,\n<0,0><1,0><0,1><1,1>\n}\n"
                  "face_indices{1,\n<0,3,2>}\nuv_indices{1,\n<0,1,2>}}\n"
                  "mesh2{\nvertex_vectors{4,\n<0,0,0><0,0,1><0,1,0><1,0,0>\n}\nnormal_vectors{1,\n<0,0,1>\n}\n"
                  "uv_vectors{4,\n<0,0><1,0><0,1><1,1>\n}\n"
                  "face_indices{1,\n<1,3,2>}\nnormal_indices{1,\n<0,0,0>}\nuv_indices{1,\n<3,1,2>}}\n"},
        WriteCase{"EmptyRecordWritesNoSceneText", "\"SQZ1\",\n0,\n0,0,\n", {"-c", "-p2"}, ""}),
    [](const auto& info) { return info.param.name; });

// Texture coordinates are kept as read: -r rounds and -e merges the corners
// only, the transformations move the corners only, and -d drops a
// degenerate triangle's coordinates with it.
TEST(TextureCoordinates, AreNeitherRoundedMergedNorMoved) {
    // Worked transformation: the corners <0,0,0>,<1,0,0>,<0,1,0> scaled by 2, swapped in x and y,
    // then moved by 1 along x give <1,0,0>,<1,2,0>,<3,0,0>. Meanwhile 1.26 keeps two places under
    // -r1 and 0.12 and 0.1200001 stay apart under -e0.001. The second triangle repeats <0,1,0>, so
    // -d drops it along with its <7,7> coordinates.
    CapturedMessages messages;
    auto result = convertText("mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0> uv_vectors <0.12,0.5>,<0.1200001,0.5>,<1.26,-2>}"
                              "triangle{<0,0,0>,<0,1,0>,<0,1,0> uv_vectors <7,7>,<7,7>,<7,7>}}",
                              {"-d", "-r1", "-e0.001", "-p"}, {"-s2", "-swapxy", "-t1,0,0"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output,
              "mesh{\n triangle{<1,0,0><1,2,0><3,0,0> uv_vectors<0.12,0.5><0.1200001,0.5><1.26,-2>}\n}\n");
}

// SQZ keeps the geometry: a textured mesh writes the bytes of the same mesh
// without coordinates, and the run says once what was not written.
TEST(TextureCoordinates, SqzSaysOnceThatItHoldsGeometryOnly) {
    // Both meshes are identical, so two copies yield two summary lines.
    const std::string plain = "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}";
    const std::string textured = "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0> uv_vectors<0,0>,<1,0>,<0,1>}}";
    // A separate capture takes the plain run's lines, leaving messages with the textured run's
    // alone.
    CapturedMessages plainMessages;
    const auto expected = convertText(plain + plain);
    CapturedMessages messages;
    const auto result = convertText(textured + textured);
    EXPECT_EQ(result.output, expected.output);
    // Two textured meshes still give a single note after both summaries.
    EXPECT_EQ(messages.lines,
              (std::vector<std::string>{"Found mesh with 1 triangles and 3 points.",
                                        "Found mesh with 1 triangles and 3 points.",
                                        "SQZ holds geometry only: the texture coordinates were not written."}));
}

TEST(SceneRoundTrip, SceneToSqzAndBackKeepsEveryTriangle) {
    CapturedMessages messages;
    const std::string scene = "mesh{triangle{<0.333333333333,-2,1e-05>,<1,0,0>,<0,1,0>}"
                              "triangle{<1,0,0>,<1,1,0>,<0,1,0>}"
                              "smooth_triangle{<0,0,1>,<0,0,1>,<1,0,0>,<0.6,0.8,0>,<0,1,0>,<0,0,1>}}";
    // The direct -p text is the reference; the scene is also written with default options and then
    // read back with -c and written with -p, and both texts must agree.
    auto direct = convertText(scene, {"-p"});
    auto sqz = convertText(scene);
    auto back = convertText(sqz.output, {"-c", "-p"});
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.output, direct.output);
    // Guards the reference itself, so a twelve-digit value and an exponent form are shown to
    // survive the round trip.
    EXPECT_TRUE(direct.output.starts_with("mesh{\n triangle{<0.333333333333,-2,1e-05><1,0,0><0,1,0>}\n"));
}

// POV-Ray itself must accept what we write: a tiny render of a scene that
// includes our mesh, mesh2 and bicubic_patch text, read from SQZ and from
// scene text.
TEST(SceneWriterInPovRay, RendersOurMeshMesh2AndPatchText) {
    // All produced files go into a temporary directory.
    testing::TempDir dir;
    CapturedMessages messages;
    const std::string scene = std::string(TREVLA_SOURCE_DIR) + "/examples/still_life.pov";
    const std::string patches = std::string(TREVLA_SOURCE_DIR) + "/examples/patches.pov";
    const std::string sqz = dir.path("still_life.sqz");
    const std::string patchSqz = dir.path("patches.sqz");
    // Converting the two example scenes with no output option gives the record files that the -c
    // runs read below.
    ASSERT_EQ(testing::run({scene, sqz}).status, 0);
    ASSERT_EQ(testing::run({"-b", patches, patchSqz}).status, 0);
    const std::vector<std::vector<std::string>> runs = {
        {"-p", scene, dir.path("scene_p.inc")},       {"-p2", scene, dir.path("scene_p2.inc")},
        {"-c", "-p", sqz, dir.path("sqz_p.inc")},     {"-c", "-p2", sqz, dir.path("sqz_p2.inc")},
        {"-b", "-p", patches, dir.path("patch.inc")}, {"-c", "-p2", patchSqz, dir.path("patch_sqz.inc")},
    };
    std::vector<std::string> includes;
    // The last word of each run is its output file, and those files are the includes given to the
    // render.
    for (const auto& words : runs) {
        ASSERT_EQ(testing::run(words).status, 0);
        includes.push_back(words.back());
    }
    EXPECT_TRUE(testing::rendersInPovRay(dir, includes, "render.png"));
}

} // namespace
} // namespace trevla
