/*
 * Checks how texture names are built from the output file name and the materials' names and looks,
 * and how their declarations are written.
 */
#include "core/settings.h"
#include "mesh/mesh.h"
#include "scene/texture_names.h"

#include <gtest/gtest.h>

#include <sstream>

namespace trevla {
namespace texture_names_test {

TEST(TextureNames, PrefixIsTheOutputsBaseNameWithACapital) {
    // By these cases, the directory and last ending are dropped, and other characters outside
    // letters and digits turn into '_'. The first letter is capitalised, and a name starting with
    // a digit or '_' gains a leading 'T'; an empty name gives "Trevla". é, two bytes in UTF-8,
    // becomes two underscores.
    const std::pair<const char*, const char*> cases[] = {
        {"car.inc", "Car"},           {"models/old car.v2.inc", "Old_car_v2"}, {"3d-car.inc", "T3d_car"},
        {"", "Trevla"},               {"éclair.inc", "T__clair"},              {"no_shadow.inc", "No_shadow"},
    };
    for (const auto& [output, prefix] : cases)
        EXPECT_EQ(textureNamePrefix(output), prefix) << output;
}

Material material(const char* name, Colour colour, double opacity = 1.0) {
    Material m;
    m.name = name;
    m.colour = colour;
    m.opacity = opacity;
    return m;
}

std::unique_ptr<Mesh> meshWith(const std::vector<Material>& materials) {
    auto mesh = std::make_unique<Mesh>(false);
    mesh->materialList = materials;
    return mesh;
}

// Materials of one name that look alike share a texture; ones that look
// different get numbered names, and each texture is declared once.
TEST(TextureNames, NamesAreUniqueAndDeclaredOnce) {
    // Setting texturePrefix directly stands in place of an output name.
    settings.texturePrefix = "Car";
    const Material red = material("paint", {1, 0, 0});
    const Material blue = material("paint", {0, 0, 1});
    const Material glass = material("glass:clear", {0.5, 0.5, 1}, 0.25);
    ObjectList objects;
    objects.push_back(meshWith({red, glass}));
    objects.push_back(meshWith({red, blue}));
    nameTextures(objects);
    // red appears in both meshes under one name. blue shares red's name but not its colour, so it
    // becomes Car_paint_2. The colon in glass:clear turns into '_'.
    EXPECT_EQ((*objects[0]->materials())[0].identifier, "Car_paint");
    EXPECT_EQ((*objects[0]->materials())[1].identifier, "Car_glass_clear");
    EXPECT_EQ((*objects[1]->materials())[0].identifier, "Car_paint");
    EXPECT_EQ((*objects[1]->materials())[1].identifier, "Car_paint_2");
    std::ostringstream out;
    writeTextureDeclarations(out, objects);
    // Declarations follow first appearance, and each is guarded by #ifndef, so a texture already
    // declared under that name is kept. Opaque colours are written as rgb. Opacity 0.25 is written
    // as rgbt with transmit 0.75, that is, 1 minus the opacity.
    EXPECT_EQ(out.str(), "#ifndef (Car_paint)\n#declare Car_paint = texture { pigment { rgb <1,0,0> } }\n#end\n"
                         "#ifndef (Car_glass_clear)\n#declare Car_glass_clear = texture { pigment { rgbt "
                         "<0.5,0.5,1,0.75> } }\n#end\n"
                         "#ifndef (Car_paint_2)\n#declare Car_paint_2 = texture { pigment { rgb <0,0,1> } }\n#end\n");
    // Settings are restored for later tests.
    settings = Settings();
}

} // namespace texture_names_test
} // namespace trevla
