/*
 * Checks the PLY reader on ASCII and both binary byte orders by converting generated files and
 * comparing the scene and messages. header wraps an element list in the fixed ply, format, comment
 * and end_header lines. Every case's file starts with that frame or a hand-written variant of it.
 * The busy layout surrounds the vertex and face data with other elements, properties and lists
 * that the reader must step over by type. busyBinary encodes the same square in that layout
 * through bytesOf, float32Of and float64Of. The square fans into the same two triangles as
 * quadScene, and the error cases pin the exact line or byte numbers the reader reports.
 */
#include "mesh_file_cases.h"

#include <limits>

namespace trevla {
namespace ply_reader_test {

using testing::bytesOf;
using testing::float32Of;
using testing::float64Of;
using testing::MeshFileCase;

// Polygon 0 1 2 3 fanned from corner 0: triangles 0 1 2 and 0 2 3.
const std::string quadScene = "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0,1,0>}\n}\n";
const std::string quadMessage = "Found mesh with 2 triangles and 4 points.";

std::string header(const std::string& format, const std::string& elements) {
    // In bytes, header("binary_little_endian", plainElements) is 188 long: 36 for ply and format,
    // 19 for the comment, 122 for the elements and 11 for end_header. BinaryIndexOutOfRange adds
    // 48 zero vertex bytes and a count byte, so its third index starts at byte 245, the offset in
    // its error. That index's bytes ff ff ff ff read as a signed int are -1. BinaryNonFinite's NaN
    // after 16 zero bytes is the second vertex's y at byte 204.
    return "ply\nformat " + format + " 1.0\ncomment made by us\n" + elements + "end_header\n";
}

// Four float coordinates and one face whose indices are a uchar count followed by int values.
const std::string plainElements = "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
                                  "element face 1\nproperty list uchar int vertex_indices\n";
// One row per corner in index order, then the single four-corner face.
const std::string plainBody = "0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 3\n";

// Every other element and property is passed over by its type: a leading
// element with a list, colours between the coordinates, a face flag and a
// trailing edge element.
const std::string busyElements = "element material 2\nproperty list ushort float values\nproperty char id\n"
                                 "element vertex 4\nproperty double x\nproperty uchar red\nproperty float32 y\n"
                                 "property list int8 uint8 tags\nproperty int16 z\n"
                                 "element face 1\nproperty uint flags\nproperty list uint8 uint32 vertex_index\n"
                                 "element edge 1\nproperty int vertex1\nproperty int vertex2\n";

// The busy layout in binary: coordinates widened, x as float64, y as float32,
// z as int16.
std::string busyBinary(bool big) {
    // Writes every element in the order the header declares it: the two material items, the four
    // vertices, the face and the edge. Each value takes the byte width of its declared type, and
    // all values use the byte order chosen by big.
    std::string body;
    // Each material item is 11 bytes: the ushort count 2, two float32 values and the char byte
    // 0xff, which is -1 as a signed byte like the ASCII id.
    for (int m = 0; m < 2; ++m)
        body += bytesOf(2, 2, big) + float32Of(0.5f, big) + float32Of(1.5f, big) + bytesOf(0xff, 1, big);
    const double corners[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // Each vertex is 17 bytes: x in 8, red in 1, y in 4, a tags list of int8 count 1 and the uint8
    // value 7, and z in 2. Every z is 0, so the cast to uint16 changes nothing.
    for (const auto& c : corners)
        body += float64Of(c[0], big) + bytesOf(200, 1, big) + float32Of(static_cast<float>(c[1]), big) +
                bytesOf(1, 1, big) + bytesOf(7, 1, big) + bytesOf(static_cast<std::uint16_t>(c[2]), 2, big);
    // The face's uint flags, 9, then its uint8 corner count, 4.
    body += bytesOf(9, 4, big) + bytesOf(4, 1, big);
    // The four uint32 indices 0 to 3, giving the same fan as the ASCII body.
    for (unsigned i = 0; i < 4; ++i)
        body += bytesOf(i, 4, big);
    // The edge item's two int values end the body; the expected scene does not depend on them.
    return body + bytesOf(0, 4, big) + bytesOf(1, 4, big);
}

// Three normal components follow the coordinates, so faces become smooth triangles; in the one
// case using it, the 5 points are three corners plus two distinct normals.
const std::string normalElements = "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                                   "property float nx\nproperty float ny\nproperty float nz\n"
                                   "element face 1\nproperty list uchar int vertex_indices\n";

// In the texture cases, vertex coordinates may be named texture_s and texture_t. A face's texcoord
// list replaces vertex u and v (the 9s never appear) and may come before or after vertex_indices.
// The list must hold one pair per corner: 6 values for 3 corners pass, while a face with 3 corners
// and 4 values drops the coordinates of the whole mesh with a message.
class PlyReading : public ::testing::TestWithParam<MeshFileCase> {};

TEST_P(PlyReading, GivesTheMeshAndMessages) {
    // In the crossing-face case, face 1 (faces count from 0) lists 0 2 1 3. That order jumps
    // across the square, so it is split as a plain fan into 0 2 1 and 0 1 3, giving four
    // triangles.
    testing::expectConversion(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlyReading,
    ::testing::Values(
        MeshFileCase{
            "AsciiPolygonFanned", "m.ply", header("ascii", plainElements) + plainBody, {}, quadScene, {quadMessage}},
        MeshFileCase{"AsciiOtherElementsPassedOver",
                     "m.PLY",
                     header("ascii", busyElements) +
                         "2 0.5 1.5 -1\n0 1\n0 200 0 1 7 0\n1 200 0 1 7 0\n1\n200 1 1 7\n0\n0 200 1 0 0\n"
                         "9 4 0 1 2 3\n0 1\n",
                     {},
                     quadScene,
                     {quadMessage}},
        MeshFileCase{"BinaryLittleEndian",
                     "m.ply",
                     header("binary_little_endian", busyElements) + busyBinary(false),
                     {},
                     quadScene,
                     {quadMessage}},
        MeshFileCase{"BinaryBigEndian",
                     "m.ply",
                     header("binary_big_endian", busyElements) + busyBinary(true),
                     {},
                     quadScene,
                     {quadMessage}},
        MeshFileCase{"NormalsMakeSmoothTriangles",
                     "m.ply",
                     header("ascii", normalElements) + "0 0 0 0 0 1\n1 0 0 0 0 1\n0 1 0 0.6 0.8 0\n3 0 1 2\n",
                     {},
                     "mesh{\n smooth_triangle{<0,0,0><0,0,1><1,0,0><0,0,1><0,1,0><0.6,0.8,0>}\n}\n",
                     {"Found mesh with 1 smooth triangles and 5 points."}},
        MeshFileCase{"VertexTextureCoordinatesByEveryName",
                     "m.ply",
                     header("ascii", "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
                                     "property float texture_s\nproperty float texture_t\n"
                                     "element face 1\nproperty list uchar int vertex_indices\n") +
                         "0 0 0 0 0\n1 0 0 0.5 0\n1 1 0 0.5 1\n0 1 0 0 1\n4 0 1 2 3\n",
                     {},
                     "mesh{\n triangle{<0,0,0><1,0,0><1,1,0> uv_vectors<0,0><0.5,0><0.5,1>}\n"
                     " triangle{<0,0,0><1,1,0><0,1,0> uv_vectors<0,0><0.5,1><0,1>}\n}\n",
                     {quadMessage}},
        MeshFileCase{"FaceTextureCoordinatesStandOverTheVertices",
                     "m.ply",
                     header("ascii", "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                                     "property float u\nproperty float v\nelement face 1\n"
                                     "property list uchar float texcoord\nproperty list uchar int vertex_indices\n") +
                         "0 0 0 9 9\n1 0 0 9 9\n1 1 0 9 9\n6 0 0 1 0 1 1 3 0 1 2\n",
                     {},
                     "mesh{\n triangle{<0,0,0><1,0,0><1,1,0> uv_vectors<0,0><1,0><1,1>}\n}\n",
                     {"Found mesh with 1 triangles and 3 points."}},
        MeshFileCase{"FaceTextureCoordinatesOfAnotherCountAreNone",
                     "m.ply",
                     header("ascii", "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
                                     "element face 2\nproperty list uchar int vertex_indices\n"
                                     "property list uchar float texcoord\n") +
                         "0 0 0\n1 0 0\n1 1 0\n0 1 0\n3 0 1 2 6 0 0 1 0 1 1\n3 0 2 3 4 0 0 1 1\n",
                     {},
                     quadScene,
                     {quadMessage, "Mesh 1 has texture coordinates on some triangles only; they were dropped."}},
        MeshFileCase{"ElementWithoutPropertiesPassedAtOnce",
                     "m.ply",
                     header("ascii", "element nothing 9000000000000000000\n" + plainElements) + plainBody,
                     {},
                     quadScene,
                     {quadMessage}},
        MeshFileCase{"ElementNamedTwice",
                     "m.ply",
                     header("ascii", plainElements + "element vertex 4000000000\n") + plainBody,
                     {},
                     "",
                     {"Error at line 10: element named twice: 'vertex'", "No objects found"},
                     1},
        MeshFileCase{"PropertyNamedTwice",
                     "m.ply",
                     header("ascii", "element vertex 1\nproperty float x\nproperty float y\nproperty float x\n"),
                     {},
                     "",
                     {"Error at line 7: property named twice: 'x'", "No objects found"},
                     1},
        MeshFileCase{"UnknownHeaderLinePassedOver",
                     "m.ply",
                     "ply\nformat ascii 1.0\nCreated by Blender3D 247 - www.blender.org\n" + plainElements +
                         "end_header\n" + plainBody,
                     {},
                     quadScene,
                     {"Line 3 of the PLY header passed over: it starts with the unknown word 'Created'", quadMessage}},
        MeshFileCase{"AsciiValueLeftOverOnAVertexLine",
                     "m.ply",
                     header("ascii", plainElements) + "0 0 0\n1 0 0 7\n1 1 0\n0 1 0\n4 0 1 2 3\n",
                     {},
                     "",
                     {"Error at line 12: 4 values on a line of element 'vertex', 3 expected", "No objects found"},
                     1},
        MeshFileCase{"AsciiIndexNotWhole",
                     "m.ply",
                     header("ascii", plainElements) + "0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1.5 2 3\n",
                     {},
                     "",
                     {"Error at line 15: '1.5' is not a whole number", "No objects found"},
                     1},
        MeshFileCase{"NoEndHeader",
                     "m.ply",
                     "ply\nformat ascii 1.0\n" + plainElements,
                     {},
                     "",
                     {"Error at line 8: the header has no 'end_header'", "No objects found"},
                     1},
        MeshFileCase{"NoCoordinates",
                     "m.ply",
                     header("ascii", "element vertex 1\nproperty float x\nproperty float y\n") + "0 0\n",
                     {},
                     "",
                     {"Error at line 7: the 'vertex' element has no x, y and z", "No objects found"},
                     1},
        MeshFileCase{"UnknownType",
                     "m.ply",
                     header("ascii", "element vertex 1\nproperty float x\nproperty float16 y\n"),
                     {},
                     "",
                     {"Error at line 6: unknown PLY type 'float16'", "No objects found"},
                     1},
        MeshFileCase{"UnknownFormat",
                     "m.ply",
                     header("binary_middle_endian", plainElements),
                     {},
                     "",
                     {"Error at line 2: unknown PLY format 'binary_middle_endian'", "No objects found"},
                     1},
        MeshFileCase{"FaceBeforeVertex",
                     "m.ply",
                     header("ascii", "element face 0\nproperty list uchar int vertex_indices\nelement vertex 0\n"
                                     "property float x\nproperty float y\nproperty float z\n"),
                     {},
                     "",
                     {"Error at line 10: 'face' element before the 'vertex' element", "No objects found"},
                     1},
        MeshFileCase{"AsciiIndexOutOfRange",
                     "m.ply",
                     header("ascii", plainElements) + "0 0 0\n1 0 0\n1 1 0\n0 1 0\n4 0 1 2 4\n",
                     {},
                     "",
                     {"Error at line 15: vertex index out of range", "No objects found"},
                     1},
        MeshFileCase{"AsciiFaceWithTwoCorners",
                     "m.ply",
                     header("ascii", plainElements) + "0 0 0\n1 0 0\n1 1 0\n0 1 0\n2 0 1\n",
                     {},
                     "",
                     {"Error at line 15: face with fewer than 3 corners", "No objects found"},
                     1},
        MeshFileCase{"AsciiEndsInsideTheVertices",
                     "m.ply",
                     header("ascii", plainElements) + "0 0 0\n1 0",
                     {},
                     "",
                     {"Error at line 12: the file ends inside element 'vertex'", "No objects found"},
                     1},
        MeshFileCase{"BinaryFaceThatCrossesItselfIsNamedByItsNumber",
                     "m.ply",
                     header("binary_little_endian",
                            "element vertex 4\nproperty float x\nproperty float y\nproperty float z\n"
                            "element face 2\nproperty list uchar int vertex_indices\n") +
                         float32Of(0) + float32Of(0) + float32Of(0) + float32Of(1) + float32Of(0) + float32Of(0) +
                         float32Of(1) + float32Of(1) + float32Of(0) + float32Of(0) + float32Of(1) + float32Of(0) +
                         bytesOf(4, 1) + bytesOf(0, 4) + bytesOf(1, 4) + bytesOf(2, 4) + bytesOf(3, 4) + bytesOf(4, 1) +
                         bytesOf(0, 4) + bytesOf(2, 4) + bytesOf(1, 4) + bytesOf(3, 4),
                     {},
                     "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0,1,0>}\n"
                     " triangle{<0,0,0><1,1,0><1,0,0>}\n triangle{<0,0,0><1,0,0><0,1,0>}\n}\n",
                     {"Found mesh with 4 triangles and 4 points.",
                      "1 polygons cross themselves, have all corners on a line or more than 1000 corners, and were "
                      "split as fans; the first at face 1."}},
        MeshFileCase{"BinaryIndexOutOfRange",
                     "m.ply",
                     header("binary_little_endian", plainElements) + std::string(48, '\0') + bytesOf(3, 1) +
                         bytesOf(0, 4) + bytesOf(1, 4) + bytesOf(0xffffffffu, 4),
                     {},
                     "",
                     {"Error at byte 245: vertex index out of range", "No objects found"},
                     1},
        MeshFileCase{"BinaryCountBeyondTheFile",
                     "m.ply",
                     header("binary_big_endian", "element vertex 4000000000\nproperty float x\nproperty float "
                                                 "y\nproperty float z\n") +
                         std::string(20, '\0'),
                     {},
                     "",
                     {"Error at byte 160: the file ends inside element 'vertex'", "No objects found"},
                     1},
        MeshFileCase{"BinaryNonFinite",
                     "m.ply",
                     header("binary_little_endian", plainElements) + std::string(16, '\0') +
                         float32Of(std::numeric_limits<float>::quiet_NaN()),
                     {},
                     "",
                     {"Error at byte 204: non-finite value", "No objects found"},
                     1}));

TEST(PlyPrefixes, EveryCutEndsCleanly) {
    // The plain ASCII file is cut at text rows and a face list, and the big-endian busy file
    // inside multi-byte values, lists and the items that are passed over.
    testing::convertEveryPrefix("cut.ply", header("ascii", plainElements) + plainBody);
    testing::convertEveryPrefix("cut.ply", header("binary_big_endian", busyElements) + busyBinary(true));
}

} // namespace ply_reader_test
} // namespace trevla
