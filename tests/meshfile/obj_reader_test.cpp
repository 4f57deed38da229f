/*
 * Runs a table of OBJ files through expectConversion: each file is written to a temporary folder
 * and converted with its options and -p. Its messages and exit status are then compared, and on
 * success its mesh text as well. The cases cover corner forms, negative indices, polygon
 * splitting, smoothing by angle and by group, objects, continued lines, number text, texture
 * coordinates, and the errors that end a read with No objects found. A final test cuts a small
 * file at every byte.
 */
#include "mesh_file_cases.h"

namespace trevla {
namespace obj_reader_test {

using testing::MeshFileCase;

// The fixture is parameterised over MeshFileCase, whose PrintTo prints only the case name, so a
// failing case is reported by that name.
class ObjReading : public ::testing::TestWithParam<MeshFileCase> {};

// In the error cases, -9223372036854775808 fits a signed 64-bit integer, so it is read and then
// refused as out of range. 9223372036854775808, one past the largest such integer, is not accepted
// as a corner at all. nan is no number, and 1e999 is out of range. 0.1234567890123 keeps twelve
// significant digits. The uppercase M.OBJ is still read as OBJ, --from picks the reader whatever
// the name, and -c reads the text as SQZ and finds nothing.
TEST_P(ObjReading, GivesTheMeshesAndMessages) {
    // For texture coordinates, vt 0 0 7 drops its third value and vt 1 reads as <1,0>. A vertex
    // met with two different vt values keeps one point with two pairs. Equal pairs pool once per
    // mesh in order of first use, so the second object lists (0,1), (1,1), (1,0). A file with no
    // vt ignores texture indices, and a mesh where only some faces have them drops them all, with
    // a line naming the object.
    testing::expectConversion(GetParam());
}

// The square is nine lines: four v, two vn and three vt, so a face appended to it is the file's
// tenth line, as the error cases name. Vertex indices 1 to 4 and -1 to -4, normals 1 and 2, and
// texture coordinates 1 to 3 are in range; vertex 5, 0 and -5, normal 3 and texture 4 are not.
const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nvn 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\n";
// Two faces on the floor and two on a slope of about 27 degrees, sharing an
// edge.
const std::string roofPoints = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0.5 2 0.5\nv 1 2 0.5\n";
// Both floor triangles lie in z = 0 and share the edge from v 3 to v 4 with the slope.
const std::string roofFloor = "f 1 2 3\nf 1 3 4\n";
// The slope rises 0.5 over 1 in y, about 26.6 degrees, so its normal is (0,-1,2)/sqrt 5 =
// (0,-0.447,0.894), the value its far corners keep when smoothed.
const std::string roofSlope = "f 4 3 6\nf 4 6 5\n";
// When smoothed, the corners on the shared edge get normals between the floor's (0,0,1) and the
// slope's, such as (0,-0.2298,0.9732) at (1,1,0), while (0,0,0) keeps (0,0,1).
const std::string roof = roofPoints + roofFloor + roofSlope;
// This is the expected output whenever the roof gets no normals. That happens when the 27-degree
// fold exceeds --smooth=20, when groups 1 and 2 keep the faces apart, when s off leaves faces out,
// or when groups are set without --smooth, which only adds a line. Plain --smooth does join the
// fold, so its angle is above 27 degrees.
const std::string roofFlat = "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0,1,0>}\n"
                             " triangle{<0,1,0><1,1,0><1,2,0.5>}\n triangle{<0,1,0><1,2,0.5><0.5,2,0.5>}\n}\n";
// The square as a fan from its first corner. The continued-lines case must produce it from a v
// split by a backslash before CRLF, a v with a fourth value, and a face spread over three lines
// with no final newline.
const std::string fan = "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0,1,0>}\n}\n";

// In EveryCornerForm only faces with a normal at every corner become smooth; the last face lacks
// one at its second corner and stays flat. With four vertices, -4 -3 -2 are 1 2 3; after v 5 5 5,
// -1 is 5, -4 is 2 and -2 is 4. The first of the two self-crossing faces is the file's eleventh
// line. The cube's right-angle folds stay flat under --smooth. With -r3, 1.234567 becomes 1.235,
// and the ignored triangle is the one whose corner 0.0000001 rounds to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObjReading,
    ::testing::Values(
        MeshFileCase{"EveryCornerForm",
                     "m.obj",
                     square + "f 1 2 3\nf 1/1 2/2 3/3\nf 1//1 2//1 3//2\nf 1/1/1 2/2/1 3/3/1\nf 1//1 2/2 3//1\n",
                     {},
                     "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,0,0><1,1,0>}\n"
                     " smooth_triangle{<0,0,0><0,0,1><1,0,0><0,0,1><1,1,0><0,1,0>}\n"
                     " smooth_triangle{<0,0,0><0,0,1><1,0,0><0,0,1><1,1,0><0,0,1>}\n"
                     " triangle{<0,0,0><1,0,0><1,1,0>}\n}\n",
                     {"Found mesh with 3 triangles, 2 smooth triangles and 5 points.",
                      "Mesh 1 has texture coordinates on some triangles only; they were dropped."}},
        MeshFileCase{"NegativeIndicesCountBackFromTheLastVertex",
                     "m.obj",
                     square + "f -4 -3 -2\nv 5 5 5\nf -1 -4 -2//-2\n",
                     {},
                     "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<5,5,5><1,0,0><0,1,0>}\n}\n",
                     {"Found mesh with 2 triangles and 5 points."}},
        MeshFileCase{"ConcavePolygonsAreSplitInsideTheirOutline",
                     "m.obj",
                     "v 2 0 0\nv 4 0 0\nv 4 3 0\nv 3 1 0\nv 2 3 0\nv 2 1 0\nf 1 2 3 4 5 6\n",
                     {},
                     "mesh{\n triangle{<2,1,0><2,0,0><4,0,0>}\n triangle{<4,0,0><4,3,0><3,1,0>}\n"
                     " triangle{<3,1,0><2,3,0><2,1,0>}\n triangle{<3,1,0><2,1,0><4,0,0>}\n}\n",
                     {"Found mesh with 4 triangles and 6 points."}},
        MeshFileCase{"PolygonsThatCrossThemselvesStayFansWithALine",
                     "m.obj",
                     square + "f 1 2 3 4\nf 1 3 2 4\nf 1 3 2 4\n",
                     {},
                     "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0,1,0>}\n"
                     " triangle{<0,0,0><1,1,0><1,0,0>}\n triangle{<0,0,0><1,0,0><0,1,0>}\n"
                     " triangle{<0,0,0><1,1,0><1,0,0>}\n triangle{<0,0,0><1,0,0><0,1,0>}\n}\n",
                     {"Found mesh with 6 triangles and 4 points.",
                      "2 polygons cross themselves, have all corners on a line or more than 1000 corners, and were "
                      "split as fans; the first at line 11."}},
        MeshFileCase{"SmoothGivesFacesFoldedWithinTheAngleNormals",
                     "m.obj",
                     roof,
                     {"--smooth"},
                     "mesh{\n"
                     " smooth_triangle{<0,0,0><0,0,1><1,0,0><0,0,1><1,1,0><0,-0.229752920547,0.973248989468>}\n"
                     " smooth_triangle{<0,0,0><0,0,1><1,1,0><0,-0.229752920547,0.973248989468><0,1,0>"
                     "<0,-0.19411589998,0.980978601895>}\n"
                     " smooth_triangle{<0,1,0><0,-0.19411589998,0.980978601895><1,1,0><0,-0.229752920547,"
                     "0.973248989468><1,2,0.5><0,-0.4472135955,0.894427191>}\n"
                     " smooth_triangle{<0,1,0><0,-0.19411589998,0.980978601895><1,2,0.5><0,-0.4472135955,"
                     "0.894427191><0.5,2,0.5><0,-0.4472135955,0.894427191>}\n}\n",
                     {"Found mesh with 4 smooth triangles and 10 points."}},
        MeshFileCase{"SmoothLeavesFacesFoldedBeyondTheAngleFlat",
                     "m.obj",
                     roof,
                     {"--smooth=20"},
                     roofFlat,
                     {"Found mesh with 4 triangles and 6 points."}},
        MeshFileCase{"SmoothingGroupsKeepTheirFacesApart",
                     "m.obj",
                     roofPoints + "s 1\n" + roofFloor + "s 2\n" + roofSlope,
                     {"--smooth"},
                     roofFlat,
                     {"Found mesh with 4 triangles and 6 points."}},
        MeshFileCase{"FacesWithoutASmoothingGroupStayFlat",
                     "m.obj",
                     "s off\n" + roof,
                     {"--smooth"},
                     roofFlat,
                     {"Found mesh with 4 triangles and 6 points."}},
        MeshFileCase{"SmoothingGroupsWithoutSmoothGetALine",
                     "m.obj",
                     "s 1\n" + roof,
                     {},
                     roofFlat,
                     {"Found mesh with 4 triangles and 6 points.",
                      "The file sets smoothing groups (s): --smooth gives its faces normals by them."}},
        MeshFileCase{"ACubeStaysSixFlatFaces",
                     "m.obj",
                     "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
                     "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n",
                     {"--smooth"},
                     "mesh{\n triangle{<0,0,0><0,1,0><1,1,0>}\n triangle{<0,0,0><1,1,0><1,0,0>}\n"
                     " triangle{<0,0,1><1,0,1><1,1,1>}\n triangle{<0,0,1><1,1,1><0,1,1>}\n"
                     " triangle{<0,0,0><1,0,0><1,0,1>}\n triangle{<0,0,0><1,0,1><0,0,1>}\n"
                     " triangle{<1,0,0><1,1,0><1,1,1>}\n triangle{<1,0,0><1,1,1><1,0,1>}\n"
                     " triangle{<1,1,0><0,1,0><0,1,1>}\n triangle{<1,1,0><0,1,1><1,1,1>}\n"
                     " triangle{<0,1,0><0,0,0><0,0,1>}\n triangle{<0,1,0><0,0,1><0,1,1>}\n}\n",
                     {"Found mesh with 12 triangles and 8 points."}},
        MeshFileCase{"PolygonsBecomeFansFromTheFirstCorner",
                     "m.obj",
                     square + "v 0.5 2 0\nf 1 2 3 5 4\n",
                     {},
                     "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0.5,2,0>}\n"
                     " triangle{<0,0,0><0.5,2,0><0,1,0>}\n}\n",
                     {"Found mesh with 3 triangles and 5 points."}},
        MeshFileCase{"EachObjectIsAMeshWithGlobalIndices",
                     "m.obj",
                     "# two squares\nmtllib m.mtl\no first\n" + square +
                         "usemtl red\ns 1\ng side\nf 1 2 3 4\nl 1 2\np 3\no empty\no second\nv 9 9 9\nf 3 4 5\n"
                         "curv 0 1 1 2\n",
                     {},
                     fan + "mesh{\n triangle{<1,1,0><0,1,0><9,9,9>}\n}\n",
                     {"The material library m.mtl named at line 2 is missing; its materials keep POV-Ray's default.",
                      "The material red used at line 13 is in no material library; its faces keep POV-Ray's default.",
                      "Found mesh with 2 triangles and 4 points.", "Found mesh with 1 triangles and 3 points."}},
        MeshFileCase{"ContinuedLinesAndWindowsLineEnds",
                     "m.obj",
                     "v 0 0 0\r\nv 1 \\\r\n 0 0\r\nv 1 1 0\nv 0 1 0 1\nf 1 \\\n2 \\\n3 4",
                     {},
                     fan,
                     {"Found mesh with 2 triangles and 4 points."}},
        MeshFileCase{"NumbersKeepEveryDigit",
                     "M.OBJ",
                     "v 4.00831 0.1234567890123 -1e-7\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
                     {},
                     "mesh{\n triangle{<4.00831,0.123456789012,-1e-07><1,0,0><0,1,0>}\n}\n",
                     {"Found mesh with 1 triangles and 3 points."}},
        MeshFileCase{"DegenerateAndRoundingRulesApply",
                     "m.obj",
                     "v 0 0 0\nv 0.0000001 0 0\nv 1.234567 0 0\nv 0 1 0\nf 1 2 4\nf 1 3 4\n",
                     {"-d", "-r3"},
                     "mesh{\n triangle{<0,0,0><1.235,0,0><0,1,0>}\n}\n",
                     {"Found mesh with 1 triangles and 3 points.", "1 degenerate triangles ignored."}},
        MeshFileCase{"FromChoosesTheReaderOverTheName",
                     "m.txt",
                     "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
                     {"--from=obj"},
                     "mesh{\n triangle{<0,0,0><1,0,0><0,1,0>}\n}\n",
                     {"Found mesh with 1 triangles and 3 points."}},
        MeshFileCase{"FromPovReadsSceneTextWhateverTheName",
                     "m.obj",
                     "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}",
                     {"--from=pov"},
                     "mesh{\n triangle{<0,0,0><1,0,0><0,1,0>}\n}\n",
                     {"Found mesh with 1 triangles and 3 points."}},
        MeshFileCase{"CompressedOptionReadsSqz", "m.obj", square + "f 1 2 3\n", {"-c"}, "", {"No objects found"}, 1},
        MeshFileCase{"TextureCoordinatesFollowTheirCorners",
                     "m.obj",
                     "v 0 0 0\nv 2 0 0\nv 2 2 0\nv 0 2 0\nvt 0 0 7\nvt 1\nvt 0.5 0.25\nvn 0 0 1\n"
                     "f 1/1 2/2 3/3\nf 1/1/1 3/3/1 4/2/1\n",
                     {},
                     "mesh{\n triangle{<0,0,0><2,0,0><2,2,0> uv_vectors<0,0><1,0><0.5,0.25>}\n"
                     " smooth_triangle{<0,0,0><0,0,1><2,2,0><0,0,1><0,2,0><0,0,1> uv_vectors<0,0><0.5,0.25><1,0>}\n}\n",
                     {"Found mesh with 1 triangles, 1 smooth triangles and 5 points."}},
        MeshFileCase{"ASeamGivesOnePointTwoTextureCoordinates",
                     "m.obj",
                     "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvt 0.5 0.5\n"
                     "f 1/1 2/2 3/3\nf 1/1 3/3 4/4\nf 4/4 3/5 2/2\n",
                     {},
                     "mesh{\n triangle{<0,0,0><1,0,0><1,1,0> uv_vectors<0,0><1,0><1,1>}\n"
                     " triangle{<0,0,0><1,1,0><0,1,0> uv_vectors<0,0><1,1><0,1>}\n"
                     " triangle{<0,1,0><1,1,0><1,0,0> uv_vectors<0,1><0.5,0.5><1,0>}\n}\n",
                     {"Found mesh with 3 triangles and 4 points."}},
        // Two vt lines of one pair at one vertex are no seam; each mesh pools
        // its pairs in the order its corners first use them.
        MeshFileCase{"EqualPairsPoolOncePerMeshInTheOrderOfUse",
                     "m.obj",
                     "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvt 1 1\n"
                     "f 1/1 2/2 3/3\nf 1/1 3/5 4/4\no second\nf 4/4 3/3 2/2\n",
                     {"-p2"},
                     "mesh2{\nvertex_vectors{4,\n<0,0,0><0,1,0><1,0,0><1,1,0>\n}\nuv_vectors{4,\n<0,0><1,0><1,1><0,1>\n}\n"
                     "face_indices{2,\n<0,2,3><0,3,1>}\nuv_indices{2,\n<0,1,2><0,2,3>}}\n"
                     "mesh2{\nvertex_vectors{3,\n<0,1,0><1,0,0><1,1,0>\n}\nuv_vectors{3,\n<0,1><1,1><1,0>\n}\n"
                     "face_indices{1,\n<0,2,1>}\nuv_indices{1,\n<0,1,2>}}\n",
                     {"Found mesh with 2 triangles and 4 points.", "Found mesh with 1 triangles and 3 points."}},
        MeshFileCase{"ConcavePolygonsKeepTheTextureCoordinatesOfTheirCorners",
                     "m.obj",
                     "v 0 0 0\nv 2 0 0\nv 1 1 0\nv 2 2 0\nv 0 2 0\nvt 0 0\nvt 1 0\nvt 0.5 0.5\nvt 1 1\nvt 0 1\n"
                     "f 1/1 2/2 3/3 4/4 5/5\n",
                     {},
                     "mesh{\n triangle{<0,0,0><2,0,0><1,1,0> uv_vectors<0,0><1,0><0.5,0.5>}\n"
                     " triangle{<1,1,0><2,2,0><0,2,0> uv_vectors<0.5,0.5><1,1><0,1>}\n"
                     " triangle{<1,1,0><0,2,0><0,0,0> uv_vectors<0.5,0.5><0,1><0,0>}\n}\n",
                     {"Found mesh with 3 triangles and 5 points."}},
        MeshFileCase{"TextureIndicesOfAFileWithoutVtArePassedOver",
                     "m.obj",
                     square.substr(0, square.find("vt")) + "f 1/7 2/8 3/9\n",
                     {},
                     "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n}\n",
                     {"Found mesh with 1 triangles and 3 points."}},
        MeshFileCase{"ObjectWithSomeTexturedFacesLosesThemByName",
                     "m.obj",
                     square + "o lid\ng top\nf 1/1 2/2 3/3\ng side\nf 1 3 4\n",
                     {},
                     "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0,1,0>}\n}\n",
                     {"Found mesh with 2 triangles and 4 points.",
                      "Mesh 1 \"lid\" has texture coordinates on some triangles only; they were dropped."}},
        MeshFileCase{"TextureIndexBeyondTheTextureCoordinates",
                     "m.obj",
                     square + "f 1/1 2/2 3/4\n",
                     {},
                     "",
                     {"Error at line 10: texture coordinate index 4 out of range", "No objects found"},
                     1},
        MeshFileCase{"NoFaceNoObject", "m.obj", "v 0 0 0\n", {}, "", {"No objects found"}, 1},
        MeshFileCase{"IndexBeyondTheVertices",
                     "m.obj",
                     square + "f 1 2 3\nf 1 2 5\n",
                     {},
                     "",
                     {"Error at line 11: vertex index 5 out of range", "No objects found"},
                     1},
        MeshFileCase{"IndexZero",
                     "m.obj",
                     square + "f 0 1 2\n",
                     {},
                     "",
                     {"Error at line 10: vertex index 0 out of range", "No objects found"},
                     1},
        MeshFileCase{"NegativeIndexBeforeTheFirstVertex",
                     "m.obj",
                     square + "f 1 2 -5\n",
                     {},
                     "",
                     {"Error at line 10: vertex index -5 out of range", "No objects found"},
                     1},
        MeshFileCase{"NormalIndexBeyondTheNormals",
                     "m.obj",
                     square + "f 1//1 2//3 3//1\n",
                     {},
                     "",
                     {"Error at line 10: normal index 3 out of range", "No objects found"},
                     1},
        MeshFileCase{"FaceWithTwoCorners",
                     "m.obj",
                     square + "f 1 2\n",
                     {},
                     "",
                     {"Error at line 10: face with fewer than 3 corners", "No objects found"},
                     1},
        MeshFileCase{"CornerThatIsNoIndex",
                     "m.obj",
                     square + "f 1 2 3/x\n",
                     {},
                     "",
                     {"Error at line 10: face corner expected, found '3/x'", "No objects found"},
                     1},
        MeshFileCase{"MinusWithoutDigits",
                     "m.obj",
                     square + "f 1 2 -\n",
                     {},
                     "",
                     {"Error at line 10: face corner expected, found '-'", "No objects found"},
                     1},
        MeshFileCase{"IndexOfNineteenDigits",
                     "m.obj",
                     square + "f 1 2/1 -9223372036854775808/1\n",
                     {},
                     "",
                     {"Error at line 10: vertex index -9223372036854775808 out of range", "No objects found"},
                     1},
        MeshFileCase{"IndexBeyondSixtyFourBits",
                     "m.obj",
                     square + "f 1 2 9223372036854775808\n",
                     {},
                     "",
                     {"Error at line 10: face corner expected, found '9223372036854775808'", "No objects found"},
                     1},
        MeshFileCase{"VertexWithTwoNumbers",
                     "m.obj",
                     "v 1 2\n",
                     {},
                     "",
                     {"Error at line 1: number expected at the end of the line", "No objects found"},
                     1},
        MeshFileCase{"VertexThatIsNoNumber",
                     "m.obj",
                     "v 1 2 nan\n",
                     {},
                     "",
                     {"Error at line 1: number expected, found 'nan'", "No objects found"},
                     1},
        MeshFileCase{"NonFiniteVertex",
                     "m.obj",
                     "\n\nvn 1e999 0 0\n",
                     {},
                     "",
                     {"Error at line 3: number out of range: '1e999'", "No objects found"},
                     1}));

// Each prefix, from empty to whole, must end with status 0 or 1. The cuts fall inside numbers,
// after the backslash of a continued face, and between the two objects.
TEST(ObjPrefixes, EveryCutEndsCleanly) {
    // The second object's face mixes negative and positive indices with texture indices, although
    // the file has no vt lines.
    testing::convertEveryPrefix("cut.obj", "o a\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n"
                                           "o b\nf -3/1 -2/1 \\\n -1/1 1\n");
}

} // namespace obj_reader_test
} // namespace trevla
