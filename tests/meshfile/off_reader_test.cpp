/*
 * Checks the OFF reader by converting small OFF files and comparing the resulting scene text and
 * messages with the expected ones. Each MeshFileCase holds a test name, a file name, the file
 * contents, extra options, the expected scene, the expected messages and, in the failing cases, a
 * final 1. The parameterised test passes each case unchanged to expectConversion. Most cases build
 * on a unit square whose polygon 0 1 2 3 is fanned into the triangles 0 1 2 and 0 2 3, as
 * quadScene spells out.
 */
#include "mesh_file_cases.h"

namespace trevla {
namespace off_reader_test {

using testing::MeshFileCase;

const std::string quadScene = "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0,1,0>}\n}\n";
// The count of 4 points is the square's four corners: the two corners the triangles share are
// counted once.
const std::string quadMessage = "Found mesh with 2 triangles and 4 points.";
// The square's corners in the order 0 to 3 that the face lines index; each case puts its own
// header and counts in front.
const std::string quadVertices = "0 0 0\n1 0 0\n1 1 0\n0 1 0\n";

class OffReading : public ::testing::TestWithParam<MeshFileCase> {};

TEST_P(OffReading, GivesTheMeshAndMessages) {
    testing::expectConversion(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OffReading,
    ::testing::Values(
        MeshFileCase{"PolygonFannedAndColourPassedOver",
                     "m.off",
                     "OFF\n4 1 0\n" + quadVertices + "4 0 1 2 3 1 0 0\n",
                     {},
                     quadScene,
                     {quadMessage}},
        MeshFileCase{"CountsOnTheHeaderLineAndComments",
                     "m.Off",
                     "# made by us\r\nOFF 4 2 5\r\n\r\n" + quadVertices + "# faces\n3 0 1 2\n  3 0 2 3 # second\n",
                     {},
                     quadScene,
                     {quadMessage}},
        MeshFileCase{"NormalsMakeSmoothTriangles",
                     "m.off",
                     "NOFF\n3 1 0\n0 0 0 0 0 1\n1 0 0 0 0 1\n4.00831 1 0 0.6 0.8 0\n3 0 1 2\n",
                     {},
                     "mesh{\n smooth_triangle{<0,0,0><0,0,1><1,0,0><0,0,1><4.00831,1,0><0.6,0.8,0>}\n}\n",
                     {"Found mesh with 1 smooth triangles and 5 points."}},
        MeshFileCase{"NoFaces",
                     "m.off",
                     "OFF\n4 0 0\n" + quadVertices,
                     {},
                     "",
                     {"Empty mesh block found", "No objects found"},
                     1},
        MeshFileCase{"UnknownHeader",
                     "m.off",
                     "COFF\n3 1 0\n",
                     {},
                     "",
                     {"Error at line 1: 'OFF' or 'NOFF' expected", "No objects found"},
                     1},
        MeshFileCase{"IndexOutOfRange",
                     "m.off",
                     "OFF\n4 1 0\n" + quadVertices + "3 0 1 4\n",
                     {},
                     "",
                     {"Error at line 7: vertex index out of range", "No objects found"},
                     1},
        MeshFileCase{"NegativeIndex",
                     "m.off",
                     "OFF\n4 1 0\n" + quadVertices + "3 0 -1 2\n",
                     {},
                     "",
                     {"Error at line 7: vertex index out of range", "No objects found"},
                     1},
        MeshFileCase{"FaceWithTwoCorners",
                     "m.off",
                     "OFF\n4 1 0\n" + quadVertices + "2 0 1\n",
                     {},
                     "",
                     {"Error at line 7: face with fewer than 3 corners", "No objects found"},
                     1},
        MeshFileCase{"FaceWithFewerIndicesThanCounted",
                     "m.off",
                     "OFF\n4 1 0\n" + quadVertices + "4 0 1 2\n",
                     {},
                     "",
                     {"Error at line 7: whole number expected at the end of the line", "No objects found"},
                     1},
        MeshFileCase{"MoreVerticesCountedThanWritten",
                     "m.off",
                     "OFF\n4000000000 1 0\n" + quadVertices,
                     {},
                     "",
                     {"Error at line 6: the file ends before the last vertex", "No objects found"},
                     1},
        MeshFileCase{"MoreFacesCountedThanWritten",
                     "m.off",
                     "OFF\n4 2 0\n" + quadVertices + "3 0 1 2\n",
                     {},
                     "",
                     {"Error at line 7: the file ends before the last face", "No objects found"},
                     1},
        MeshFileCase{"NegativeCount",
                     "m.off",
                     "OFF\n-4 1 0\n",
                     {},
                     "",
                     {"Error at line 2: negative count", "No objects found"},
                     1},
        MeshFileCase{"NonFiniteVertex",
                     "m.off",
                     "OFF\n1 0 0\n0 1e309 0\n",
                     {},
                     "",
                     {"Error at line 3: number out of range: '1e309'", "No objects found"},
                     1}));

TEST(OffPrefixes, EveryCutEndsCleanly) {
    // The NOFF text has its counts on the header line and a trailing comment on the face line, so
    // the cuts also land inside these forms as well as inside coordinates and normals.
    testing::convertEveryPrefix("cut.off", "NOFF 3 1 0\n0 0 0 0 0 1\n1 0 0 0 0 1\n0 1 0 0 0 1\n3 0 1 2 # last\n");
}

} // namespace off_reader_test
} // namespace trevla
