/*
 * Checks the STL reader on binary and ASCII files by converting them and comparing the scene and
 * messages. binaryStl builds a binary file from a header text, per-triangle corner values and an
 * optional stated count, and facet builds one ASCII facet. Equal corners are welded, so the
 * message counts distinct points rather than three per triangle. The binary error cases are
 * reported by byte offset and the ASCII ones by line, and each case's layout fixes those numbers.
 */
#include "mesh_file_cases.h"

#include <limits>

namespace trevla {
namespace stl_reader_test {

using testing::bytesOf;
using testing::float32Of;
using testing::MeshFileCase;

// A binary STL file: an 80-byte header that begins with `header`, the count,
// then one record per triangle (normal, three corners, attribute bytes).
std::string binaryStl(const std::string& header, const std::vector<std::vector<float>>& triangles,
                      std::uint32_t count) {
    // The header text is padded with spaces to 80 bytes and followed by the 4-byte count, so
    // records start at byte 84. The count is written as given, which lets cases state more or
    // fewer records than follow.
    std::string file = header + std::string(80 - header.size(), ' ') + bytesOf(count, 4);
    for (const auto& corners : triangles) {
        // Every record carries the normal 0 0 1, and no expected scene shows it.
        file += float32Of(0) + float32Of(0) + float32Of(1);
        // A record is 12 normal bytes, 36 corner bytes and 2 attribute bytes, 50 in all. So one
        // record ends at byte 134, the offset BinaryWithBytesBehindTheLastRecord reports, and two
        // end at byte 184.
        for (float c : corners)
            file += float32Of(c);
        file += bytesOf(0, 2);
    }
    return file;
}

std::string binaryStl(const std::string& header, const std::vector<std::vector<float>>& triangles) {
    // The stated count equals the number of records, as in a well-formed file.
    return binaryStl(header, triangles, static_cast<std::uint32_t>(triangles.size()));
}

// The triangles share the corners 0 0 0 and 1 1 0, so their six corners weld into the four points
// in the message.
const std::vector<std::vector<float>> pair = {{0, 0, 0, 1, 0, 0, 1, 1, 0}, {0, 0, 0, 1, 1, 0, 0.1f, 1, 0}};
// 0.1f is not exactly 0.1, so the binary path prints 0.10000000149, while the ASCII case reads the
// text 0.1 and prints 0.1.
const std::string pairScene =
    "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0.10000000149,1,0>}\n}\n";

std::string facet(const std::string& a, const std::string& b, const std::string& c) {
    return "  facet normal 0 0 1\n    outer loop\n      vertex " + a + "\n      vertex " + b + "\n      vertex " + c +
           "\n    endloop\n  endfacet\n";
}

class StlReading : public ::testing::TestWithParam<MeshFileCase> {};

TEST_P(StlReading, GivesTheMeshesAndMessages) {
    testing::expectConversion(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StlReading,
    ::testing::Values(
        MeshFileCase{"BinaryWeldsItsCorners",
                     "m.stl",
                     binaryStl("made by us", pair),
                     {},
                     pairScene,
                     {"Found mesh with 2 triangles and 4 points."}},
        MeshFileCase{"BinaryThatBeginsWithSolid",
                     "m.StL",
                     binaryStl("solid cube", pair),
                     {},
                     pairScene,
                     {"Found mesh with 2 triangles and 4 points."}},
        MeshFileCase{"AsciiSolidsAreMeshes",
                     "m.stl",
                     "solid first\r\n" + facet("0 0 0", "1 0 0", "1 1 0") + facet("0 0 0", "1 1 0", "0.1 1 0") +
                         "endsolid first\r\n\nsolid\n" + facet("4.00831 0 0", "0 -1e-3 0", "0 0 1E2") + "endsolid\n",
                     {},
                     "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0.1,1,0>}\n}\n"
                     "mesh{\n triangle{<4.00831,0,0><0,-0.001,0><0,0,100>}\n}\n",
                     {"Found mesh with 2 triangles and 4 points.", "Found mesh with 1 triangles and 3 points."}},
        MeshFileCase{"DegenerateFacetsDropped",
                     "m.stl",
                     "solid s\n" + facet("0 0 0", "0 0 0", "1 0 0") + facet("0 0 0", "1 0 0", "0 1 0") + "endsolid\n",
                     {"-d"},
                     "mesh{\n triangle{<0,0,0><1,0,0><0,1,0>}\n}\n",
                     {"Found mesh with 1 triangles and 3 points.", "1 degenerate triangles ignored."}},
        MeshFileCase{"BinaryWithFewerRecordsThanCounted",
                     "m.stl",
                     binaryStl("x", pair, 3),
                     {},
                     "",
                     {"Error at byte 80: 3 triangles are more than the file holds", "No objects found"},
                     1},
        MeshFileCase{"BinaryWithAHugeCount",
                     "m.stl",
                     binaryStl("x", pair, 0xffffffffu),
                     {},
                     "",
                     {"Error at byte 80: 4294967295 triangles are more than the file holds", "No objects found"},
                     1},
        MeshFileCase{"BinaryWithBytesBehindTheLastRecord",
                     "m.stl",
                     binaryStl("x", pair, 1),
                     {},
                     "",
                     {"Error at byte 134: data after the last of 1 triangles", "No objects found"},
                     1},
        MeshFileCase{"ShortHeader",
                     "m.stl",
                     "abc",
                     {},
                     "",
                     {"Error at byte 3: the file ends inside the STL header", "No objects found"},
                     1},
        MeshFileCase{"BinaryNonFiniteCoordinate",
                     "m.stl",
                     binaryStl("x", {{0, 0, 0, 1, 0, 0, 0, std::numeric_limits<float>::infinity(), 0}}),
                     {},
                     "",
                     {"Error at byte 124: non-finite coordinate", "No objects found"},
                     1},
        MeshFileCase{
            "AsciiFacetWithTwoVertices",
            "m.stl",
            "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\nendfacet\nendsolid\n",
            {},
            "",
            {"Error at line 7: facet with fewer than 3 vertices", "No objects found"},
            1},
        MeshFileCase{"AsciiFacetWithFourVertices",
                     "m.stl",
                     "solid s\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 1 1 0\nvertex 0 1 "
                     "0\nendloop\nendfacet\nendsolid\n",
                     {},
                     "",
                     {"Error at line 7: misplaced 'vertex'", "No objects found"},
                     1},
        MeshFileCase{"AsciiUnknownWord",
                     "m.stl",
                     "solid s\n" + facet("0 0 0", "1 0 0", "0 1 0") + "color 1 0 0\nendsolid\n",
                     {},
                     "",
                     {"Error at line 9: unknown word 'color'", "No objects found"},
                     1},
        MeshFileCase{"AsciiEndsInsideASolid",
                     "m.stl",
                     "solid s\n" + facet("0 0 0", "1 0 0", "0 1 0"),
                     {},
                     "",
                     {"Error at line 8: the input ends inside a solid", "No objects found"},
                     1},
        MeshFileCase{"AsciiNonFiniteVertex",
                     "m.stl",
                     "solid s\n" + facet("0 0 0", "1 0 -1e400", "0 1 0") + "endsolid\n",
                     {},
                     "",
                     {"Error at line 5: number out of range: '-1e400'", "No objects found"},
                     1}));

TEST(StlPrefixes, EveryCutEndsCleanly) {
    // The binary header starts with "solid", so every cut of this file also begins like an ASCII
    // one.
    testing::convertEveryPrefix("cut.stl", binaryStl("solid", pair));
    testing::convertEveryPrefix("cut.stl", "solid a\n" + facet("0 0 0", "1 0 0", "0 1 0") + "endsolid a\n");
}

} // namespace stl_reader_test
} // namespace trevla
