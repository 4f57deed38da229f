/*
 * Checks how colours in PLY vertices and faces, and extra values on OBJ vertex lines, become
 * textures. Each PLY case runs the converter with -p2 into c.inc and compares that file with
 * guarded texture declarations followed by a mesh2 block. The OBJ test runs with -p and compares
 * the returned output with triangles carrying texture lists. declaration builds one guarded
 * declaration, so the expected texts share its exact form. TempDir holds the input and output
 * files, and CapturedMessages is held for the whole test.
 */
#include "test_support.h"

#include <gtest/gtest.h>

namespace trevla {
namespace vertex_colours_test {

using testing::bytesOf;
using testing::CapturedMessages;
using testing::float32Of;
using testing::TempDir;

// Float coordinates only; each case appends its colour properties, face element and end_header.
const std::string square = "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n";

// The texture declarations of colours, each as the output declares it.
std::string declaration(const std::string& name, const std::string& pigment) {
    // The #ifndef guard leaves a name alone if it is already declared.
    return "#ifndef (" + name + ")\n#declare " + name + " = texture { pigment { " + pigment + " } }\n#end\n";
}

// One PLY input and the exact text expected back; name also becomes the test instance's name.
struct ColourCase {
    const char* name;
    std::string ply;
    std::string mesh2; // what -p2 writes to c.inc
};

class PlyColours : public ::testing::TestWithParam<ColourCase> {};

// Each distinct colour becomes one texture; a face whose corners differ
// names three, which POV-Ray blends across it.
TEST_P(PlyColours, BecomeTexturesOfTheFacesOrCorners) {
    TempDir dir;
    CapturedMessages messages;
    const std::string ply = dir.write("c.ply", GetParam().ply);
    // The conversion must succeed before the written file is worth comparing.
    ASSERT_EQ(testing::run({"-p2", ply, dir.path("c.inc")}).status, 0);
    EXPECT_EQ(testing::readFile(dir.path("c.inc")), GetParam().mesh2);
}

// The vertices come out reordered: input 1 (1,0,0) becomes 2, input 2 (1,1,0) becomes 3 and input
// 3 (0,1,0) becomes 1. So the fanned faces 0 1 2 and 0 2 3 appear as <0,2,3> and <0,3,1>.
const std::string squareVertices = "mesh2{\nvertex_vectors{4,\n<0,0,0><0,1,0><1,0,0><1,1,0>\n}\n";

// In BytesOfVertices only vertex 1 is green, so the first face names textures 0,1,0 and the
// all-red second face names just 0. An alpha of 0.75 gives a transmit of 0.25 in rgbt, which makes
// a second texture. The face's ushort 65535, 0, 65535 becomes rgb <1,0,1> and replaces every
// vertex colour.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlyColours,
    ::testing::Values(
        ColourCase{"BytesOfVertices",
                   "ply\nformat ascii 1.0\n" + square +
                       "property uchar red\nproperty uchar green\nproperty uchar blue\n"
                       "element face 1\nproperty list uchar int vertex_indices\nend_header\n"
                       "0 0 0 255 0 0\n1 0 0 0 255 0\n1 1 0 255 0 0\n0 1 0 255 0 0\n4 0 1 2 3\n",
                   declaration("C_colour_1", "rgb <1,0,0>") + declaration("C_colour_2", "rgb <0,1,0>") +
                       squareVertices + "texture_list{2,\ntexture{C_colour_1}texture{C_colour_2}\n}\n" +
                       "face_indices{2,\n<0,2,3>0,1,0<0,3,1>0}}\n"},
        ColourCase{"FloatsWithAlphaOfVertices",
                   "ply\nformat ascii 1.0\n" + square +
                       "property float diffuse_red\nproperty float diffuse_green\nproperty float diffuse_blue\n"
                       "property float alpha\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n"
                       "0 0 0 0.5 0.25 1 1\n1 0 0 0.5 0.25 1 1\n1 1 0 0.5 0.25 1 0.75\n0 1 0 0.5 0.25 1 1\n"
                       "4 0 1 2 3\n",
                   declaration("C_colour_1", "rgb <0.5,0.25,1>") + declaration("C_colour_2", "rgbt <0.5,0.25,1,0.25>") +
                       squareVertices + "texture_list{2,\ntexture{C_colour_1}texture{C_colour_2}\n}\n" +
                       "face_indices{2,\n<0,2,3>0,0,1<0,3,1>0,1,0}}\n"},
        // Binary, little-endian: the face's colour stands over its vertices'.
        ColourCase{"FaceBytesOverVertexBytes",
                   "ply\nformat binary_little_endian 1.0\n" + square +
                       "property uchar red\nproperty uchar green\nproperty uchar blue\n"
                       "element face 1\nproperty list uchar int vertex_indices\n"
                       "property ushort red\nproperty ushort green\nproperty ushort blue\nend_header\n" +
                       float32Of(0) + float32Of(0) + float32Of(0) + bytesOf(0xff0000, 3, false) + float32Of(1) +
                       float32Of(0) + float32Of(0) + bytesOf(0x00ff00, 3, false) + float32Of(1) + float32Of(1) +
                       float32Of(0) + bytesOf(0x0000ff, 3, false) + float32Of(0) + float32Of(1) + float32Of(0) +
                       bytesOf(0xffffff, 3, false) + bytesOf(4, 1, false) + bytesOf(0, 4, false) +
                       bytesOf(1, 4, false) + bytesOf(2, 4, false) + bytesOf(3, 4, false) + bytesOf(65535, 2, false) +
                       bytesOf(0, 2, false) + bytesOf(65535, 2, false),
                   declaration("C_colour_1", "rgb <1,0,1>") + squareVertices +
                       "texture_list{1,\ntexture{C_colour_1}\n}\n" + "face_indices{2,\n<0,2,3>0<0,3,1>0}}\n"}),
    [](const auto& info) { return info.param.name; });

// MeshLab's `v x y z r g b`: a corner without a colour takes its face's
// material, or the default texture; a fourth value alone is a weight.
TEST(ObjColours, ColourTheCornersAndLeaveTheRestToTheMaterial) {
    TempDir dir;
    CapturedMessages messages;
    dir.write("m.mtl", "newmtl Grey\nKd 0.5 0.5 0.5\n");
    // Vertex 3 has one extra value, so it gets no colour. Grey covers only the face after usemtl.
    const std::string obj = dir.write("m.obj", "mtllib m.mtl\nv 0 0 0 1 0 0\nv 1 0 0 0 1 0\nv 1 1 0 1\n"
                                               "v 0 1 0 0 0 1\nf 1 2 3\nusemtl Grey\nf 1 3 4\n");
    const auto result = testing::run({"-p", obj});
    ASSERT_EQ(result.status, 0);
    // The first face has no material, so its uncoloured corner takes the empty default texture,
    // while in the second face that corner takes Grey. The declarations follow the order in which
    // colours and the material are first met: red, green, Grey, blue.
    EXPECT_EQ(result.output,
              declaration("Trevla_colour_1", "rgb <1,0,0>") + declaration("Trevla_colour_2", "rgb <0,1,0>") +
                  declaration("Trevla_Grey", "rgb <0.5,0.5,0.5>") + declaration("Trevla_colour_3", "rgb <0,0,1>") +
                  "#ifndef (Trevla_default)\n#declare Trevla_default = texture {  }\n#end\n"
                  "mesh{\n triangle{<0,0,0><1,0,0><1,1,0> texture_list{Trevla_colour_1 Trevla_colour_2 "
                  "Trevla_default}}\n"
                  " triangle{<0,0,0><1,1,0><0,1,0> texture_list{Trevla_colour_1 Trevla_Grey Trevla_colour_3}}\n}\n");
}

} // namespace vertex_colours_test
} // namespace trevla
