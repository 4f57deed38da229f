/*
 * Checks that chooseInputFormat and chooseOutputFormat follow the parsed options first and the
 * input name's ending second, and that findInputFormat finds rows by name. Options are set through
 * parseOptions, as on a command line, which changes the global settings, so each test resets them
 * when done.
 */
#include "core/settings.h"
#include "engine/options.h"
#include "scene/formats.h"

#include <gtest/gtest.h>

namespace trevla {
namespace formats_test {

// Sets the options of a run as the command line would.
void useOptions(std::vector<std::string> options) {
    // parseOptions expects the program name first, as in argv.
    options.insert(options.begin(), "trevla");
    std::istream* ignored = nullptr;
    parseOptions(options, ignored);
}

struct Choice {
    std::vector<std::string> options;
    std::string input;
    std::string output;
};

void PrintTo(const Choice& c, std::ostream* out) {
    for (const std::string& option : c.options)
        *out << option << ' ';
}

class FormatChoice : public ::testing::TestWithParam<Choice> {
  protected:
    // Each case's options change the global settings, so they are reset before the next case.
    void TearDown() override { settings = Settings{}; }
};

TEST_P(FormatChoice, FollowsTheOptions) {
    useOptions(GetParam().options);
    EXPECT_EQ(chooseInputFormat(inputFormats(), "scene.pov").name, GetParam().input);
    EXPECT_EQ(chooseOutputFormat(outputFormats()).name, GetParam().output);
}

// -c overrides -b for input, and -p and -p2 switch output from sqz to scene and mesh2.
INSTANTIATE_TEST_SUITE_P(Cases, FormatChoice,
                         ::testing::Values(Choice{{}, "pov", "sqz"}, Choice{{"-b"}, "patches", "sqz"},
                                           Choice{{"-c"}, "sqz", "sqz"}, Choice{{"-c", "-b"}, "sqz", "sqz"},
                                           Choice{{"-c", "-p"}, "sqz", "scene"}, Choice{{"-c", "-p2"}, "sqz", "mesh2"},
                                           Choice{{"--from=obj"}, "obj", "sqz"},
                                           Choice{{"--from=sqz", "-p"}, "sqz", "scene"}));

TEST(FormatChoice, TheNameEndingChoosesAMeshFileFormat) {
    useOptions({});
    EXPECT_EQ(chooseInputFormat(inputFormats(), "Model.OBJ").name, "obj");
    EXPECT_EQ(chooseInputFormat(inputFormats(), "part.stl").name, "stl");
    EXPECT_EQ(chooseInputFormat(inputFormats(), "scan.ply").name, "ply");
    EXPECT_EQ(chooseInputFormat(inputFormats(), "shape.off").name, "off");
    EXPECT_EQ(chooseInputFormat(inputFormats(), "chair.GLTF").name, "gltf");
    EXPECT_EQ(chooseInputFormat(inputFormats(), "chair.glb").name, "glb");
    // An empty name falls back to pov text.
    EXPECT_EQ(chooseInputFormat(inputFormats(), "").name, "pov");
    useOptions({"--from=pov"});
    // An explicit format, or -c, takes precedence over the name's ending.
    EXPECT_EQ(chooseInputFormat(inputFormats(), "model.obj").name, "pov");
    useOptions({"-c"});
    EXPECT_EQ(chooseInputFormat(inputFormats(), "model.obj").name, "sqz");
    settings = Settings{};
}

bool readNothing(InputSource&, ObjectList&) {
    return true;
}

// A table with a row chosen by the file name's ending, as a reader of its
// own format would add one.
const std::vector<InputFormat> tableWithEndings{
    {"patches", &Settings::inputPatches, {}, readNothing, {}, nullptr},
    {"scene", nullptr, {}, readNothing, {}, nullptr},
    {"wire", nullptr, {".wire", ".wr"}, readNothing, {}, nullptr},
};

TEST(FormatChoice, TheNameEndingChoosesWhenNoOptionDoes) {
    useOptions({});
    // Endings match regardless of case, as MODEL.WR shows.
    EXPECT_EQ(chooseInputFormat(tableWithEndings, "dir/model.wire").name, "wire");
    EXPECT_EQ(chooseInputFormat(tableWithEndings, "MODEL.WR").name, "wire");
    // Only the last ending counts, and a bare "wire" without a dot is no ending, so both names
    // fall back to the scene row.
    EXPECT_EQ(chooseInputFormat(tableWithEndings, "model.wire.pov").name, "scene");
    EXPECT_EQ(chooseInputFormat(tableWithEndings, "wire").name, "scene");
    EXPECT_EQ(chooseInputFormat(tableWithEndings, "").name, "scene");
    useOptions({"-b"});
    // An option that names a row wins over the ending.
    EXPECT_EQ(chooseInputFormat(tableWithEndings, "model.wire").name, "patches");
    settings = Settings{};
}

TEST(FormatChoice, RowsAreFoundByName) {
    ASSERT_NE(findInputFormat(inputFormats(), "sqz"), nullptr);
    EXPECT_EQ(findInputFormat(inputFormats(), "sqz")->option, &Settings::inputCompressed);
    // The returned pointer leads into the table passed in.
    EXPECT_EQ(findInputFormat(tableWithEndings, "wire"), &tableWithEndings[2]);
    EXPECT_EQ(findInputFormat(inputFormats(), "dxf"), nullptr);
}

} // namespace
} // namespace trevla
