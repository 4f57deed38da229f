/*
 * Runs the converter on small OBJ files with MTL libraries in a temporary folder. It checks how
 * materials become POV-Ray textures in mesh2 and mesh output, which libraries are read, and what
 * is reported when materials are lost. The square and library fixtures are shared by all three
 * tests.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace trevla {
namespace obj_materials_test {

using testing::CapturedMessages;
using testing::TempDir;

const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";
const std::string library = "newmtl Red\nKd 1 0 0\nKs 0.5 0.5 0.5\nNs 20\nnewmtl Wall\nmap_Kd .\\wall.png\n";

// Two faces with materials and one without: mesh2 lists the textures and
// gives each face its number; the face without one takes the default.
TEST(ObjMaterials, BecomeDeclaredTexturesOfTheFaces) {
    TempDir dir;
    CapturedMessages messages;
    dir.write("m.mtl", library);
    const std::string obj =
        dir.write("m.obj", "mtllib m.mtl\n" + square + "f 1 2 3\nusemtl Red\nf 1 3 4\nusemtl Wall\nf 2 3 4\n");
    // The first face comes before any usemtl, so it takes the default. Textures are listed as Red,
    // Wall, then default, and each face is followed by its entry's number. vertex_vectors list v 4
    // second and v 2 third, so f 1 2 3 becomes <0,2,3>2. The declarations take the Car_ prefix
    // from car.inc, and each sits inside #ifndef.
    const auto mesh2 = testing::run({"-p2", obj, dir.path("car.inc")});
    ASSERT_EQ(mesh2.status, 0);
    EXPECT_EQ(testing::readFile(dir.path("car.inc")),
              "#ifndef (Car_Red)\n#declare Car_Red = texture { pigment { rgb <1,0,0> } finish { phong 0.5 "
              "phong_size 20 } }\n#end\n"
              "#ifndef (Car_Wall)\n#declare Car_Wall = texture { uv_mapping pigment { image_map { png "
              "\"wall.png\" } } }\n#end\n"
              "#ifndef (Car_default)\n#declare Car_default = texture {  }\n#end\n"
              "mesh2{\nvertex_vectors{4,\n<0,0,0><0,1,0><1,0,0><1,1,0>\n}\n"
              "texture_list{3,\ntexture{Car_Red}texture{Car_Wall}texture{Car_default}\n}\n"
              "face_indices{3,\n<0,2,3>2<0,3,1>0<2,3,1>1}}\n");
    const auto scene = testing::run({"-p", obj});
    // Plain -p output refers to Red under the Trevla_ prefix rather than Car_.
    EXPECT_NE(scene.output.find(" triangle{<0,0,0><1,1,0><0,1,0> texture{Trevla_Red}}\n"), std::string::npos);
    EXPECT_EQ(messages.lines, (std::vector<std::string>(2, "Found mesh with 3 triangles and 4 points.")));
}

// Libraries are read from beside the OBJ file only; one that is refused or
// missing, and a material no library defines, are named in a line each and
// the conversion goes on without them.
TEST(ObjMaterials, LibrariesOutsideTheFolderAreNotRead) {
    TempDir dir;
    CapturedMessages messages;
    std::filesystem::create_directories(dir.path("model"));
    dir.write("outside.mtl", library);
    std::filesystem::create_symlink(dir.path("outside.mtl"), dir.path("model/link.mtl"));
    // The link lies inside model but points outside, and it is refused like ../ and the absolute
    // path; gone.mtl is permitted but absent. The usemtl is the sixth line, after one mtllib line
    // and four v lines.
    const std::string obj = dir.write("model/m.obj", "mtllib ../outside.mtl link.mtl /etc/x.mtl gone.mtl\n" + square +
                                                         "usemtl Red\nf 1 2 3\n");
    const auto result = testing::run({"-p", obj});
    EXPECT_EQ(result.status, 0);
    // With Red undefined the triangle carries no texture, and only its 3 used vertices are counted
    // as points.
    EXPECT_EQ(result.output, "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n}\n");
    const std::string refused = " named at line 1 is not read: only files beside the OBJ file are.";
    EXPECT_EQ(messages.lines,
              (std::vector<std::string>{
                  "The material library ../outside.mtl" + refused, "The material library link.mtl" + refused,
                  "The material library /etc/x.mtl" + refused,
                  "The material library gone.mtl named at line 1 is missing; its materials keep POV-Ray's default.",
                  "The material Red used at line 6 is in no material library; its faces keep POV-Ray's default.",
                  "Found mesh with 1 triangles and 3 points."}));
}

TEST(ObjMaterials, SqzSaysItHoldsGeometryOnly) {
    TempDir dir;
    CapturedMessages messages;
    dir.write("m.mtl", library);
    const std::string obj = dir.write("m.obj", "mtllib m.mtl\n" + square + "usemtl Red\nf 1 2 3\n");
    EXPECT_EQ(testing::run({obj}).status, 0);
    // A run with no output option writes SQZ, and its last message reports the dropped materials.
    EXPECT_EQ(messages.lines.back(), "SQZ holds geometry only: the colours and materials were not written.");
}

} // namespace obj_materials_test
} // namespace trevla
