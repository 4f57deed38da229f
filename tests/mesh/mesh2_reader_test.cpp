/*
 * Checks how mesh2 blocks in scene text become meshes: each table row runs a conversion with -p
 * plus its own options and compares the message lines and the written mesh text, first for
 * accepted syntax and then for malformed blocks that end the run with a line-numbered message.
 * Further tests show that a failed run writes nothing after reporting the meshes it read, that -p2
 * output of random meshes reads back to the same SQZ as the meshes themselves, and that POV-Ray
 * renders the -p and -p2 output of a mesh2 file to the same pixels as the file.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace trevla {
namespace mesh2_reader_test {

using testing::CapturedMessages;
using testing::convertText;
using testing::TextCase;

// Parameterized over TextCase rows: a name, extra options, the input text, the expected message
// lines and the expected output.
class Mesh2Reading : public ::testing::TestWithParam<TextCase> {};

TEST_P(Mesh2Reading, GivesTheTrianglesPovRayWouldDraw) {
    // -p is added to each row's options so the output compared is mesh text, not SQZ.
    testing::expectConversion(GetParam(), {"-p"});
}

// Four vertices, the corners of the unit square, indexed 0 to 3 by the rows' face_indices.
const std::string square = "vertex_vectors { 4, <0,0,0>, <1,0,0>, <1,1,0>, <0,1,0> }\n";
// A plain triangle at x 5 to 6, set apart from the square so each mesh's source shows in the
// output.
const std::string tri = "triangle{<5,0,0>,<6,0,0>,<5,1,0>}";
// Expected text for the face <0,1,2> of the square; twoFlat adds <0,2,3>.
const std::string oneFlat = "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n}\n";
const std::string twoFlat = "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0,1,0>}\n}\n";

// Worked rows: in TextureListAndTextureIndicesAfterFaces one index after a face gives it one
// texture and three give a texture_list, and list entry i is declared as Trevla_texture_(i+1). In
// DegenerateAndRoundingRules -r1 rounds to one decimal, so 0.01 and 0.02 both become 0, the first
// face has two equal corners and is dropped, and (0.96,1.04) becomes (1,1). In
// EpsilonMergesVertices -e0.01 merges <0.001,0,0> into <0,0,0>, leaving 3 points.
INSTANTIATE_TEST_SUITE_P(
    Syntax, Mesh2Reading,
    ::testing::Values(
        TextCase{"FlatFacesPoolOnlyUsedVertices",
                 {},
                 "mesh2 {\n" + square + "face_indices { 1, <0,1,2> }\n}",
                 {"Found mesh with 1 triangles and 3 points."},
                 oneFlat},
        TextCase{"SmoothFacesThroughNormalIndices",
                 {},
                 "mesh2 {\n" + square +
                     "normal_vectors { 3, <0,0,1>, <0,1,0>, <1,0,0> }\n"
                     "face_indices { 2, <0,1,2>, <0,2,3> }\nnormal_indices { 2, <1,0,1>, <0,0,0> }\n}",
                 {"Found mesh with 2 smooth triangles and 6 points."},
                 "mesh{\n smooth_triangle{<0,0,0><0,1,0><1,0,0><0,0,1><1,1,0><0,1,0>}\n"
                 " smooth_triangle{<0,0,0><0,0,1><1,1,0><0,0,1><0,1,0><0,0,1>}\n}\n"},
        TextCase{"FaceIndicesIndexTheNormalsWhenThereIsOnePerVertex",
                 {},
                 "mesh2 {\n" + square +
                     "normal_vectors { 4, <0,0,1>, <0,1,0>, <1,0,0>, <0,0,-1> }\nface_indices { 1, <3,1,2> }\n}",
                 {"Found mesh with 1 smooth triangles and 6 points."},
                 "mesh{\n smooth_triangle{<0,1,0><0,0,-1><1,0,0><0,1,0><1,1,0><1,0,0>}\n}\n"},
        TextCase{"TextureListAndTextureIndicesAfterFaces",
                 {},
                 "mesh2 {\n" + square +
                     "texture_list { 2, texture { pigment { rgb <1,0,0> } } texture { pigment { rgb 1 } } }\n"
                     "face_indices { 2, <0,1,2>, 1, <0,2,3>, 0, 1, 1 }\n}",
                 {"Found mesh with 2 triangles and 4 points."},
                 "#ifndef (Trevla_texture_1)\n#declare Trevla_texture_1 = texture { pigment { rgb <1,0,0> } }\n#end\n"
                 "#ifndef (Trevla_texture_2)\n#declare Trevla_texture_2 = texture { pigment { rgb 1 } }\n#end\n"
                 "mesh{\n triangle{<0,0,0><1,0,0><1,1,0> texture{Trevla_texture_2}}\n"
                 " triangle{<0,0,0><1,1,0><0,1,0> texture_list{Trevla_texture_1 Trevla_texture_2 Trevla_texture_2}}\n}\n"},
        TextCase{"TexturesAreCopiedAsTheyStandWithTheirStringsAndComments",
                 {},
                 "mesh2 {\n" + square + "texture_list { 1, texture { T_Stone // a } in a comment\n"
                 " pigment { image_map { png \"a}.png\" } } } }\n"
                 "face_indices { 2, <0,1,2>, 0 <0,2,3> } }",
                 {"Found mesh with 2 triangles and 4 points."},
                 "#ifndef (Trevla_texture_1)\n#declare Trevla_texture_1 = texture { T_Stone // a } in a comment\n"
                 " pigment { image_map { png \"a}.png\" } } }\n#end\n"
                 "#ifndef (Trevla_default)\n#declare Trevla_default = texture {  }\n#end\n"
                 "mesh{\n triangle{<0,0,0><1,0,0><1,1,0> texture{Trevla_texture_1}}\n"
                 " triangle{<0,0,0><1,1,0><0,1,0> texture{Trevla_default}}\n}\n"},
        TextCase{"CommasAreOptional",
                 {},
                 "mesh2{vertex_vectors{4 <0,0,0> <1,0,0> <1,1,0> <0,1,0>} face_indices{2 <0,1,2> 1 <0,2,3> 0,}}",
                 {"Found mesh with 2 triangles and 4 points."},
                 twoFlat},
        TextCase{"ModifiersAfterTheListsArePassedOver",
                 {},
                 "mesh2 { // a square\n" + square +
                     "uv_vectors { 4, <0,0>, <1,0>, <1,1>, <0,1> }\nface_indices { 2, <0,1,2>, <0,2,3> }\n"
                     "uv_indices { 2, <0,1,2>, <0,2,3> }\ninside_vector <0,0,1>\n"
                     "texture { uv_mapping pigment { image_map { png \"}.png\" } } }\n"
                     "/* } */ translate <1,2,3> rotate 45*y scale 2\n}",
                 {"Found mesh with 2 triangles and 4 points."},
                 "mesh{\n triangle{<0,0,0><1,0,0><1,1,0> uv_vectors<0,0><1,0><1,1>}\n"
                 " triangle{<0,0,0><1,1,0><0,1,0> uv_vectors<0,0><1,1><0,1>}\n}\n"},
        TextCase{"MeshesAndMesh2InFileOrder",
                 {},
                 "mesh{" + tri + "}\n#declare M = mesh2 {\n" + square + "face_indices { 1, <0,1,2> } }\nmesh{" + tri +
                     tri + "}",
                 {"Found mesh with 1 triangles and 3 points.", "Found mesh with 1 triangles and 3 points.",
                  "Found mesh with 2 triangles and 3 points."},
                 "mesh{\n triangle{<5,0,0><6,0,0><5,1,0>}\n}\n" + oneFlat +
                     "mesh{\n triangle{<5,0,0><6,0,0><5,1,0>}\n triangle{<5,0,0><6,0,0><5,1,0>}\n}\n"},
        TextCase{"EmptyMesh2DoesNotStopTheReading",
                 {},
                 "mesh2 { vertex_vectors { 0 } face_indices { 0 } }\nmesh2 {\n" + square +
                     "face_indices { 1, <0,1,2> } }",
                 {"Empty mesh block found", "Found mesh with 1 triangles and 3 points."},
                 oneFlat},
        TextCase{"DegenerateAndRoundingRules",
                 {"-d", "-r1"},
                 "mesh2 { vertex_vectors { 4, <0.01,0,0>, <0.02,0,0>, <1,0,0>, <0.96,1.04,0> }\n"
                 "face_indices { 2, <0,1,2>, <0,2,3> } }",
                 {"Found mesh with 1 triangles and 3 points.", "1 degenerate triangles ignored."},
                 "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n}\n"},
        TextCase{"EpsilonMergesVertices",
                 {"-e0.01"},
                 "mesh2 { vertex_vectors { 4, <0,0,0>, <1,0,0>, <1,1,0>, <0.001,0,0> }\n"
                 "face_indices { 2, <0,1,2>, <3,2,1> } }",
                 {"Found mesh with 2 triangles and 3 points."},
                 "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><1,0,0>}\n}\n"},
        TextCase{"WithoutTheMeshKeywordMesh2IsPassedOver",
                 {"-m"},
                 "mesh2 {\n" + square + "face_indices { 1, <0,1,2> } }\n" + tri,
                 {"Found mesh with 1 triangles and 3 points."},
                 "mesh{\n triangle{<5,0,0><6,0,0><5,1,0>}\n}\n"}),
    [](const auto& info) { return info.param.name; });

// Each row fails with one line-numbered message; the meshes before it stay
// read, as after any broken mesh block.
INSTANTIATE_TEST_SUITE_P(
    Errors, Mesh2Reading,
    ::testing::Values(
        TextCase{"CountNotAnInteger",
                 {},
                 "mesh2 {\nvertex_vectors { 2.5, <0,0,0> } }",
                 {"Error at line 2: the count of vertex_vectors must be a non-negative integer", "No objects found"},
                 ""},
        TextCase{"CountNegative",
                 {},
                 "mesh2 {\n" + square + "face_indices {\n-1 } }",
                 {"Error at line 4: the count of face_indices must be a non-negative integer", "No objects found"},
                 ""},
        TextCase{"CountMissing",
                 {},
                 "mesh2 {\n" + square + "normal_vectors { <0,0,1> } }",
                 {"Error at line 3: the count of normal_vectors must be a non-negative integer", "No objects found"},
                 ""},
        TextCase{"FewerEntriesThanTheCount",
                 {},
                 "mesh2 {\nvertex_vectors { 3,\n<0,0,0>,\n<1,0,0>\n}",
                 {"Error at line 5: vertex_vectors with 2 entries, 3 expected", "No objects found"},
                 ""},
        TextCase{"MoreEntriesThanTheCount",
                 {},
                 "mesh2 {\n" + square + "face_indices { 1,\n<0,1,2>,\n<0,2,3> } }",
                 {"Error at line 5: face_indices with more than 1 entries", "No objects found"},
                 ""},
        TextCase{"VertexIndexOutsideTheList",
                 {},
                 "mesh2 {\n" + square + "face_indices { 2, <0,1,2>,\n<0,2,4> } }",
                 {"Error at line 4: index 4 outside the 4 entries of vertex_vectors", "No objects found"},
                 ""},
        TextCase{"NegativeIndex",
                 {},
                 "mesh2 {\n" + square + "face_indices { 1, <0,-1,2> } }",
                 {"Error at line 3: index -1 outside the 4 entries of vertex_vectors", "No objects found"},
                 ""},
        TextCase{"NormalIndexOutsideTheList",
                 {},
                 "mesh2 {\n" + square +
                     "normal_vectors { 2, <0,0,1>, <0,1,0> }\nface_indices { 1, <0,1,2> }\n"
                     "normal_indices { 1, <0,1,2> } }",
                 {"Error at line 5: index 2 outside the 2 entries of normal_vectors", "No objects found"},
                 ""},
        TextCase{"NormalIndicesWithAnotherCount",
                 {},
                 "mesh2 {\n" + square +
                     "normal_vectors { 1, <0,0,1> }\nface_indices { 1, <0,1,2> }\n"
                     "normal_indices { 2, <0,0,0>, <0,0,0> } }",
                 {"Error at line 5: normal_indices with 2 entries, face_indices with 1", "No objects found"},
                 ""},
        TextCase{"NormalIndicesMissing",
                 {},
                 "mesh2 {\n" + square + "normal_vectors { 1, <0,0,1> }\nface_indices { 1, <0,1,2> }\n}",
                 {"Error at line 5: Missing normal_indices section in mesh2", "No objects found"},
                 ""},
        TextCase{"FaceIndicesIndexTheUvVectorsWithoutUvIndices",
                 {},
                 "mesh2 {\n" + square + "uv_vectors { 4, <0,0>, <1,0,5>, <1,1>, <0,1> }\n"
                 "face_indices { 1, <3,1,2> }\n}",
                 {"Found mesh with 1 triangles and 3 points."},
                 "mesh{\n triangle{<0,1,0><1,0,0><1,1,0> uv_vectors<0,1><1,0><1,1>}\n}\n"},
        TextCase{"SmoothFacesWithUvIndices",
                 {},
                 "mesh2 {\n" + square +
                     "normal_vectors { 1, <0,0,1> }\nuv_vectors { 2, <0.25,0>, <0,0.75> }\n"
                     "face_indices { 1, <0,1,2> }\nnormal_indices { 1, <0,0,0> }\nuv_indices { 1, <1,0,1> }\n}",
                 {"Found mesh with 1 smooth triangles and 4 points."},
                 "mesh{\n smooth_triangle{<0,0,0><0,0,1><1,0,0><0,0,1><1,1,0><0,0,1> uv_vectors<0,0.75><0.25,0>"
                 "<0,0.75>}\n}\n"},
        TextCase{"UvIndexOutsideTheList",
                 {},
                 "mesh2 {\n" + square + "uv_vectors { 1, <0,0> }\nface_indices { 1, <0,1,2> }\n"
                 "uv_indices { 1, <0,0,1> } }",
                 {"Error at line 5: index 1 outside the 1 entries of uv_vectors", "No objects found"},
                 ""},
        TextCase{"UvIndicesWithAnotherCount",
                 {},
                 "mesh2 {\n" + square + "uv_vectors { 1, <0,0> }\nface_indices { 1, <0,1,2> }\n"
                 "uv_indices { 0 } }",
                 {"Error at line 5: uv_indices with 0 entries, face_indices with 1", "No objects found"},
                 ""},
        TextCase{"FaceIndexBeyondTheUvVectorsWithoutUvIndices",
                 {},
                 "mesh2 {\n" + square + "uv_vectors { 2, <0,0>, <1,0> }\nface_indices { 1, <0,1,2> }\n}",
                 {"Error at line 5: index 2 outside the 2 entries of uv_vectors, and no uv_indices",
                  "No objects found"},
                 ""},
        TextCase{"TextureIndexOutsideTheList",
                 {},
                 "mesh2 {\n" + square + "texture_list { 1, texture { pigment { rgb 1 } } }\n"
                 "face_indices { 1, <0,1,2>, 1 } }",
                 {"Error at line 4: texture index 1 outside the 1 entries of texture_list", "No objects found"},
                 ""},
        TextCase{"TwoTextureIndices",
                 {},
                 "mesh2 {\n" + square + "texture_list { 1, texture { pigment { rgb 1 } } }\n"
                 "face_indices { 1, <0,1,2>, 0, 0 } }",
                 {"Error at line 4: a face takes one texture index or three, not two", "No objects found"},
                 ""},
        TextCase{"TextureListOfOtherThanTextures",
                 {},
                 "mesh2 {\n" + square + "texture_list { 1, pigment { rgb 1 } }\nface_indices { 1, <0,1,2> } }",
                 {"Error at line 3: 'texture' expected in texture_list", "No objects found"},
                 ""},
        TextCase{"InputEndsInsideATexture",
                 {},
                 "mesh2 {\n" + square + "texture_list { 1, texture { pigment { rgb 1 }",
                 {"Missing '}'", "No objects found"},
                 ""},
        TextCase{"VertexVectorsMissing",
                 {},
                 "mesh2 {\nface_indices { 1, <0,1,2> } }",
                 {"Error at line 2: 'vertex_vectors' expected in 'mesh2'", "No objects found"},
                 ""},
        TextCase{"FaceIndicesMissing",
                 {},
                 "mesh2 {\n" + square + "texture { pigment { rgb 1 } } }",
                 {"Error at line 3: 'face_indices' expected in 'mesh2'", "No objects found"},
                 ""},
        TextCase{"BraceMissingAfterMesh2",
                 {},
                 "mesh2\nvertex_vectors",
                 {"Error at line 2: '{' expected after 'mesh2'", "No objects found"},
                 ""},
        TextCase{"InputEndsInsideTheBlock",
                 {},
                 "mesh2 {\n" + square + "face_indices { 1, <0,1,2> }\ntexture {",
                 {"Missing '}'", "No objects found"},
                 ""}),
    [](const auto& info) { return info.param.name; });

// The meshes before a broken block are reported, but a failed run writes
// nothing.
TEST(Mesh2Errors, ReportTheMeshesBeforeAndWriteNothing) {
    // Captures the lines so the test can require the earlier mesh's summary before the error, and
    // no further line after it.
    CapturedMessages messages;
    auto result = convertText("mesh{" + tri + "}\nmesh2 {\n" + square + "face_indices { 1, <0,1,9> } }", {"-p"});
    // Status 1 marks the failed run.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(messages.lines,
              (std::vector<std::string>{"Found mesh with 1 triangles and 3 points.",
                                        "Error at line 4: index 9 outside the 4 entries of vertex_vectors"}));
    EXPECT_EQ(result.output, "");
}

// A random mesh whose coordinates are quarters, so that -p2 writes them
// exactly and equal points occur.
std::string randomMesh(std::mt19937& random, bool smooth) {
    // 17 values from -2 to 2 in steps of 0.25; with so few values per axis, shared points arise
    // without being placed.
    std::uniform_int_distribution<int> quarter(-8, 8);
    // Between 1 and 40 triangles per mesh.
    std::uniform_int_distribution<int> triangles(1, 40);
    std::ostringstream text;
    auto vector = [&] {
        // Each call draws three coordinates and writes one vector.
        text << '<' << quarter(random) / 4.0 << ',' << quarter(random) / 4.0 << ',' << quarter(random) / 4.0 << '>';
    };
    text << "mesh{\n";
    for (int t = triangles(random); t > 0; --t) {
        text << (smooth ? "smooth_triangle{" : "triangle{");
        // A smooth triangle takes six vectors, a point and then its normal for each corner, as in
        // the expected smooth_triangle texts above; the normals are random too.
        for (int k = 0; k < (smooth ? 6 : 3); ++k)
            vector();
        text << "}\n";
    }
    text << "}\n";
    return text.str();
}

TEST(Mesh2RoundTrip, OurMesh2OutputReadsBackToTheSameSqz) {
    // Fixed seed, so every run tests the same 60 meshes.
    std::mt19937 random(15);
    for (int round = 0; round < 60; ++round) {
        // Odd rounds write smooth triangles, even rounds flat ones.
        const std::string scene = randomMesh(random, round % 2 == 1);
        CapturedMessages messages;
        // A plain conversion writes SQZ; it is the reference the -p2 round trip must match byte
        // for byte.
        auto direct = convertText(scene);
        auto mesh2 = convertText(scene, {"-p2"});
        // The -p2 text is read as a new input and converted to SQZ again, so any change the mesh2
        // writer makes to points, normals or triangle order shows in the comparison.
        auto back = convertText(mesh2.output);
        // Statuses are checked only after all three conversions, with the input that failed
        // attached to the message.
        ASSERT_EQ(direct.status, 0) << scene;
        ASSERT_EQ(back.status, 0) << mesh2.output;
        EXPECT_EQ(back.output, direct.output) << scene;
    }
}

TEST(Mesh2RoundTrip, AMeshOfBothKindsComesBackAsTwoMeshes) {
    CapturedMessages messages;
    // One flat and one smooth triangle in a single mesh; reading the -p2 text back must give two
    // meshes, one per kind.
    auto mesh2 = convertText("mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>} "
                             "smooth_triangle{<0,0,0>,<0,0,1>,<1,0,0>,<0,0,1>,<1,1,0>,<0,0,1>}}",
                             {"-p2"});
    // Drops the lines of the -p2 conversion so only those of reading its output are compared.
    messages.lines.clear();
    EXPECT_EQ(convertText(mesh2.output).status, 0);
    // 3 points for the flat triangle; the smooth one has the same 3 corners and one normal, so 4
    // points.
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Found mesh with 1 triangles and 3 points.",
                                                        "Found mesh with 1 smooth triangles and 4 points."}));
}

// POV-Ray draws our -p and -p2 output of a mesh2 file exactly as it draws
// the file itself: a flat base and smooth sides with their own normals.
TEST(Mesh2InPovRay, OurOutputRendersLikeTheInput) {
    // Scratch directory holding the input, the two conversions and the three rendered images.
    testing::TempDir dir;
    CapturedMessages messages;
    // A flat base of two faces without normals, and four smooth sides whose normal_indices give
    // each corner its own normal; the uv data and inside_vector must be accepted alongside.
    const std::string input = dir.write("pyramid.inc", R"(// a pyramid as exporters write it
mesh2 {
  vertex_vectors { 4, <-1,0,-1>, <1,0,-1>, <1,0,1>, <-1,0,1> }
  face_indices { 2, <0,1,2>, <0,2,3> }
}
mesh2 {
  vertex_vectors { 5, <-1,0,-1>, <1,0,-1>, <1,0,1>, <-1,0,1>, <0,1.5,0> }
  normal_vectors { 5, <-1,0.5,-1>, <1,0.5,-1>, <1,0.5,1>, <-1,0.5,1>, <0,1,0> }
  uv_vectors { 2, <0,0>, <1,1> }
  face_indices { 4, <0,1,4>, <1,2,4>, <2,3,4>, <3,0,4> }
  normal_indices { 4, <0,1,4>, <1,2,4>, <2,3,4>, <3,0,4> }
  uv_indices { 4, <0,1,1>, <0,1,1>, <0,1,1>, <0,1,1> }
  inside_vector <0,1,0>
}
)");
    // Both conversions must succeed before anything is rendered.
    ASSERT_EQ(testing::run({"-p", input, dir.path("pyramid_p.inc")}).status, 0);
    ASSERT_EQ(testing::run({"-p2", input, dir.path("pyramid_p2.inc")}).status, 0);
    std::vector<std::string> images;
    for (const std::string name : {"pyramid.inc", "pyramid_p.inc", "pyramid_p2.inc"}) {
        // Each file is rendered alone at 64 by 48 pixels to its own PPM; the test stops if a
        // render fails.
        ASSERT_TRUE(testing::rendersInPovRay(dir, {name}, name + ".ppm", 64, 48));
        images.push_back(testing::readPpm(dir.path(name + ".ppm")).rgb);
    }
    // The pyramid is in the picture: not every pixel is the background.
    ASSERT_EQ(images[0].size(), 64u * 48 * 3);
    EXPECT_NE(images[0].find_first_not_of(images[0].back()), std::string::npos);
    // Byte-for-byte equality: the -p and -p2 output must shade every pixel as the mesh2 input
    // does.
    EXPECT_EQ(images[1], images[0]);
    EXPECT_EQ(images[2], images[0]);
}

} // namespace
} // namespace trevla
