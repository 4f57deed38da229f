/*
 * Runs the whole program on a .gltf file written to a temporary folder and checks how glTF
 * materials come out. Each material becomes a texture declaration guarded by #ifndef. A primitive
 * that has a material is written with a texture_list and face_indices. A material whose image sits
 * inside the file as a data: URI keeps its base colour and produces a message. The fixture builds
 * the file in memory, TempDir holds it on disk, and CapturedMessages collects every line delivered
 * during the run.
 */
#include "meshfile/gltf_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace trevla {
namespace gltf_materials_test {

using testing::CapturedMessages;
using testing::TempDir;

// Three primitives: a glossy metal with an image file beside the glTF file,
// a half-clear colour whose image is a data: URI (not extracted: the colour
// stands), and a primitive without a material.
std::string threePrimitives() {
    testing::GltfFixture f;
    // All three primitives share this one position accessor, number 0, so the only thing that
    // differs between them is their material.
    const int corner = f.addVectors({0, 0, 0, 1, 0, 0, 0, 1, 0});
    f.extra = "\"images\":[{\"uri\":\"wood.png\"},{\"uri\":\"data:image/png;base64,AAAA\"}],"
              "\"textures\":[{\"source\":0},{\"source\":1}],"
              "\"materials\":[{\"name\":\"Wood\",\"pbrMetallicRoughness\":{\"baseColorTexture\":{\"index\":0},"
              "\"metallicFactor\":0.25,\"roughnessFactor\":0.5}},"
              "{\"pbrMetallicRoughness\":{\"baseColorFactor\":[0.5,0.25,1,0.5],\"baseColorTexture\":{\"index\":1}}}],";
    // The arguments are: positions 0, no normal, no indices, mode 4 (triangles), no TEXCOORD_0,
    // and material 0; the next line is the same with material 1.
    const std::string wood = testing::gltfPrimitive(corner, -1, -1, 4, -1, 0);
    const std::string clear = testing::gltfPrimitive(corner, -1, -1, 4, -1, 1);
    f.placeOneMesh(wood + "," + clear + "," + testing::gltfPrimitive(corner));
    return f.gltf();
}

TEST(GltfMaterials, BecomeTexturesOfTheirPrimitives) {
    TempDir dir;
    CapturedMessages messages;
    const std::string gltf = dir.write("m.gltf", threePrimitives());
    const auto result = testing::run({"-p2", gltf});
    ASSERT_EQ(result.status, 0);
    const std::string declarations =
        "#ifndef (Trevla_Wood)\n#declare Trevla_Wood = texture { uv_mapping pigment { image_map { png \"wood.png\" "
        "} } finish { specular 0.5 roughness 0.5 metallic 0.25 } }\n#end\n"
        "#ifndef (Trevla_material1)\n#declare Trevla_material1 = texture { pigment { rgbt <0.5,0.25,1,0.5> } "
        "finish { specular 0 roughness 1 metallic 1 } }\n#end\n";
    EXPECT_TRUE(result.output.starts_with(declarations)) << result.output;
    // The Wood primitive's mesh carries a one-entry texture_list, and its single face lists its
    // corners as <0,2,1> with texture 0.
    EXPECT_NE(result.output.find("texture_list{1,\ntexture{Trevla_Wood}\n}\nface_indices{1,\n<0,2,1>0}}"),
              std::string::npos);
    // The message about the embedded image is expected as the second line delivered, not the
    // first.
    EXPECT_EQ(messages.lines[1], "The image of material material1 in " + gltf +
                                     " is inside the file and not extracted; its colour stands.");
}

} // namespace gltf_materials_test
} // namespace trevla
