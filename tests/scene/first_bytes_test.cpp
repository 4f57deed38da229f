#include "scene/formats.h"

#include <gtest/gtest.h>

#include <string>

namespace trevla {
namespace first_bytes_test {

// The first bytes of an input and the format whose mark they carry, when
// the input was read as POV-Ray scene text; empty for none.
struct MarkCase {
    std::string head;
    std::string marked;
};

std::ostream& operator<<(std::ostream& out, const MarkCase& c) {
    return out << ::testing::PrintToString(c.head);
}

class FirstBytes : public ::testing::TestWithParam<MarkCase> {};

TEST_P(FirstBytes, MarkTheirFormat) {
    const InputFormat& pov = *findInputFormat(inputFormats(), "pov");
    const InputFormat* marked = formatMarkedBy(inputFormats(), GetParam().head, pov);
    EXPECT_EQ(marked ? std::string(marked->name) : "", GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstBytes,
                         ::testing::Values(MarkCase{"# Blender\nmtllib a.mtl\nv 0 0 0\n", "obj"},
                                           MarkCase{"f 1 2 3\n", "obj"}, MarkCase{"vt 0 0\nvn 0 0 1\n", ""},
                                           MarkCase{"solid cube\n facet normal 0 0 1\n", "stl"},
                                           MarkCase{"ply\r\nformat ascii 1.0\n", "ply"},
                                           MarkCase{"plywood {", ""}, MarkCase{"OFF\n3 1 0\n", "off"},
                                           MarkCase{"  COFF 3 1 0\n", "off"}, MarkCase{"STOFF\n", "off"},
                                           MarkCase{"OFFSET\n", ""},
                                           MarkCase{"{\n  \"asset\": {\"version\": \"2.0\"}\n}", "gltf"},
                                           MarkCase{"{\"meshes\": []}", ""}, MarkCase{std::string("glTF\2\0\0\0", 8), "glb"},
                                           MarkCase{"mesh { triangle { <0,0,0>,<1,0,0>,<0,1,0> } }", ""},
                                           MarkCase{"", ""}));

// A format is never named as what an input looks like when it was read as
// that format.
TEST(FirstBytes, NeverNameTheFormatThatWasRead) {
    const InputFormat& obj = *findInputFormat(inputFormats(), "obj");
    EXPECT_EQ(formatMarkedBy(inputFormats(), "v 0 0 0\n", obj), nullptr);
}

} // namespace first_bytes_test
} // namespace trevla
