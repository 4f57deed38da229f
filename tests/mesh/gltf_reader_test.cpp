/*
 * Checks the glTF reader against a table of small documents built with a fixture. Each fixture is
 * serialized twice, as JSON with its buffer in a data: URI and as GLB, and read from a binary
 * string stream with no file name. For each read, the success flag, the objects written back as
 * scene text and every captured message line must equal the row's. The rows cover index widths,
 * strips, fans, byte strides, normals, node transformations and trees, and the choice of scene.
 * They also cover skipped primitives and refused inputs, each refused with a single message naming
 * the accessor, view, node or primitive at fault.
 */
#include "mesh/gltf_reader.h"

#include "engine/settings.h"
#include "mesh/gltf_fixture.h"
#include "scene/union.h"
#include "test_support.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace trevla {
namespace {

using testing::CapturedMessages;
using testing::GltfFixture;
using testing::gltfPrimitive;

// Result of one read: what readGltf returned, and the text of whatever objects it left, written
// even when the read failed.
struct Outcome {
    bool ok = false;
    std::string text; // every mesh read, as POV-Ray mesh text
};

// Reads the bytes as a whole glTF or GLB file; with the default empty path the source stands for
// standard input, which is why each expected error begins with stdinError. Objects are written one
// after another in the order readGltf appended them, so the text fixes that order too.
Outcome readBytes(const std::string& bytes, const std::string& path = "") {
    std::istringstream in(bytes, std::ios::binary);
    InputSource source{in, 1, path};
    std::vector<std::unique_ptr<Object>> objects;
    Outcome outcome;
    // The flag is taken before writing, so a failing row that expects empty text also requires
    // that a refused read leaves no object that writes anything.
    outcome.ok = readGltf(source, objects);
    std::ostringstream out;
    for (auto& object : objects)
        object->write(out, Format::Scene);
    outcome.text = out.str();
    return outcome;
}

// Four corners of the unit square in the plane z = 0, three floats per vertex; squareIndices cuts
// it along the diagonal from vertex 0 to vertex 2 into (0,1,2) and (0,2,3), which squareText
// shows.
const std::vector<float> square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
const std::vector<std::uint32_t> squareIndices = {0, 1, 2, 0, 2, 3};
// One triangle, the accessor most placed rows use; node transformations are read off how its three
// corners move.
const std::vector<float> corner = {0, 0, 0, 1, 0, 0, 0, 1, 0};
const std::string squareText = "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0,1,0>}\n}\n";
// In the expected summaries the point count is the distinct positions plus the distinct normals:
// the flat square's 4 corners give 4 points, and the smooth square's 4 corners and 2 normals give
// 6.
const std::string squareSummary = "Found mesh with 2 triangles and 4 points.";
const std::string cornerSummary = "Found mesh with 1 triangles and 3 points.";

// Positions are added first, so they are accessor 0 and the indices the next one; indexSize is the
// byte width of each index, 1, 2 or 4 for the Indices8, Indices16 and Indices32 rows.
GltfFixture indexedSquare(unsigned indexSize) {
    GltfFixture f;
    f.addVectors(square);
    f.placeOneMesh(gltfPrimitive(0, -1, f.addIndices(squareIndices, indexSize)));
    return f;
}

// A primitive that takes its vertices in order, with mode as glTF numbers it: 4 triangles, 5 a
// strip, 6 a fan.
GltfFixture unindexed(const std::vector<float>& vectors, int mode) {
    GltfFixture f;
    f.placeOneMesh(gltfPrimitive(f.addVectors(vectors), -1, -1, mode));
    return f;
}

// The corner triangle in a node with the given members.
GltfFixture placedCorner(const std::string& nodeMembers) {
    GltfFixture f;
    // nodeMembers go into the one node that holds mesh 0, such as a translation or a matrix.
    f.placeOneMesh(gltfPrimitive(f.addVectors(corner)), nodeMembers);
    return f;
}

// The corner triangle held by node 1 (node 0 holds nothing), in `scenes`.
GltfFixture cornerInScenes(const std::string& scenes, const std::string& extra) {
    GltfFixture f = placedCorner("\"translation\":[0,0,1]");
    // The corner's node is replaced by these two: node 0 holds no mesh and yields nothing, while
    // node 1 lifts the triangle to z = 2, so output at z = 2 shows that the scene holding node 1
    // was the one read.
    f.nodes = {"", "\"mesh\":0,\"translation\":[0,0,2]"};
    f.scenes = scenes;
    f.extra = extra;
    return f;
}

// Takes the fixture by value, applies one change and returns it, so a row can start from a helper
// and alter a single member inline.
template <typename Change> GltfFixture changed(GltfFixture f, Change change) {
    change(f);
    return f;
}

// One row; build stays a function so the fixture is made inside the test, and messages must match
// in full and in order.
struct ReadCase {
    std::string name;
    std::function<GltfFixture()> build;
    bool ok;
    std::string text;                  // POV-Ray text of the meshes read
    std::vector<std::string> messages; // every line delivered
};

// Names a failing row by its name instead of printing its members.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class GltfReading : public ::testing::TestWithParam<ReadCase> {};

// Every fixture is read twice, as .gltf with a data: URI and as .glb.
TEST_P(GltfReading, GivesTheMeshesAndMessages) {
    const ReadCase& c = GetParam();
    const GltfFixture fixture = c.build();
    // Both forms of the same fixture must give the same outcome; the first four bytes appended to
    // each failure tell which form failed.
    for (const std::string& bytes : {fixture.gltf(), fixture.glb()}) {
        // A fresh capture per form, so the second read's lines are not added to the first's.
        CapturedMessages messages;
        const Outcome outcome = readBytes(bytes);
        EXPECT_EQ(outcome.ok, c.ok) << bytes.substr(0, 4);
        EXPECT_EQ(outcome.text, c.text) << bytes.substr(0, 4);
        EXPECT_EQ(messages.lines, c.messages) << bytes.substr(0, 4);
    }
}

// Prefix of every refusal, since readBytes passes no path.
const std::string stdinError = "Error in standard input: ";

INSTANTIATE_TEST_SUITE_P(
    Cases, GltfReading,
    ::testing::Values(
        ReadCase{"WithoutIndices",
                 [] {
                     // Six vertices in mode 4 are two separate triangles, (0,0,0)(1,0,0)(1,1,0)
                     // and (0,0,0)(1,1,0)(0,1,0); the repeated corners pool to the 4 points of
                     // squareSummary.
                     return unindexed({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0}, 4);
                 },
                 true,
                 squareText,
                 {squareSummary}},
        ReadCase{"Indices8", [] { return indexedSquare(1); }, true, squareText, {squareSummary}},
        ReadCase{"Indices16", [] { return indexedSquare(2); }, true, squareText, {squareSummary}},
        ReadCase{"Indices32", [] { return indexedSquare(4); }, true, squareText, {squareSummary}},
        ReadCase{"StripTurnsEverySecondTriangle",
                 [] {
                     // Strip of vertices v0..v3: the first triangle is (v0,v1,v2) and the second
                     // is taken as (v1,v3,v2), not (v1,v2,v3), so both keep the same winding.
                     return unindexed({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, 5);
                 },
                 true,
                 "mesh{\n triangle{<0,0,0><1,0,0><0,1,0>}\n triangle{<1,0,0><1,1,0><0,1,0>}\n}\n",
                 {squareSummary}},
        ReadCase{"FanEndsEachTriangleAtTheCentre",
                 [] {
                     // Fan around v0: triangles (v0,v1,v2) and (v0,v2,v3) come out rotated as
                     // (v1,v2,v0) and (v2,v3,v0), the same winding with the centre last.
                     return unindexed({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, 6);
                 },
                 true,
                 "mesh{\n triangle{<1,0,0><1,1,0><0,0,0>}\n triangle{<1,1,0><0,1,0><0,0,0>}\n}\n",
                 {squareSummary}},
        ReadCase{"ByteStrideSkipsTheBytesBetweenElements",
                 [] {
                     // Each 12-byte position is followed by 4 filler bytes under a 16-byte stride;
                     // a reader that ignored the stride would meet the NaN and refuse the input as
                     // in ValueThatIsNotFinite.
                     GltfFixture f;
                     f.addVectors(square, 16, 0xFF); // the filler reads as NaN
                     f.placeOneMesh(gltfPrimitive(0, -1, f.addIndices(squareIndices, 2)));
                     return f;
                 },
                 true,
                 squareText,
                 {squareSummary}},
        ReadCase{"NormalsMakeSmoothTrianglesKeptAsRead",
                 [] {
                     GltfFixture f;
                     f.addVectors(square);
                     // Normals are accessor 1; the third is (0,0,2), not of unit length, and it
                     // comes back unchanged because no transformation applies.
                     f.addVectors({0, 0, 1, 0, 0, 1, 0, 0, 2, 0, 0, 1});
                     f.placeOneMesh(gltfPrimitive(0, 1, f.addIndices(squareIndices, 2)));
                     return f;
                 },
                 true,
                 "mesh{\n smooth_triangle{<0,0,0><0,0,1><1,0,0><0,0,1><1,1,0><0,0,2>}\n"
                 " smooth_triangle{<0,0,0><0,0,1><1,1,0><0,0,2><0,1,0><0,0,1>}\n}\n",
                 {"Found mesh with 2 smooth triangles and 6 points."}},
        ReadCase{"TranslationRotationScaleAndNormalsByTheInverseTranspose",
                 [] {
                     GltfFixture f;
                     f.addVectors(corner);
                     f.addVectors({1, 1, 0, 1, 1, 0, 1, 1, 0});
                     // Worked in glTF order, scale then rotation then translation: the quaternion
                     // [0,0,1,0] turns half a turn about z, so (1,0,0) scales to (2,0,0), turns to
                     // (-2,0,0) and moves to (-1,2,3). The normal (1,1,0) goes through the inverse
                     // transpose diag(0.5,1,1) to (0.5,1,0), turns to (-0.5,-1,0) and is
                     // normalized to (-0.447,-0.894,0); 3 corners and that one normal make the 4
                     // points.
                     f.placeOneMesh(gltfPrimitive(0, 1),
                                    "\"translation\":[1,2,3],\"rotation\":[0,0,1,0],\"scale\":[2,1,1]");
                     return f;
                 },
                 true,
                 "mesh{\n smooth_triangle{<1,2,3><-0.4472135955,-0.894427191,0><-1,2,3>"
                 "<-0.4472135955,-0.894427191,0><1,1,3><-0.4472135955,-0.894427191,0>}\n}\n",
                 {"Found mesh with 1 smooth triangles and 4 points."}},
        ReadCase{"ParentTransformationAfterTheChilds",
                 [] {
                     GltfFixture f = placedCorner("");
                     // The child's scale applies first and the parent's translation after: (1,0,0)
                     // becomes (2,0,0), then (12,0,0).
                     f.nodes = {"\"translation\":[10,0,0],\"children\":[1]", "\"mesh\":0,\"scale\":[2,2,2]"};
                     return f;
                 },
                 true,
                 "mesh{\n triangle{<10,0,0><12,0,0><10,2,0>}\n}\n",
                 {cornerSummary}},
        ReadCase{"MirroringMatrixTurnsTheCornerOrder",
                 [] { return placedCorner("\"matrix\":[-1,0,0,0,0,1,0,0,0,0,1,0,5,0,0,1]"); },
                 true,
                 "mesh{\n triangle{<5,0,0><5,1,0><4,0,0>}\n}\n",
                 {cornerSummary}},
        ReadCase{"MeshUsedByTwoNodesIsReadTwice",
                 [] {
                     GltfFixture f = placedCorner("");
                     // One mesh referenced from two nodes yields two separate mesh objects, one at
                     // each node's height, each with its own summary.
                     f.nodes = {"\"mesh\":0,\"translation\":[0,0,1]", "\"mesh\":0,\"translation\":[0,0,2]"};
                     f.scenes = "{\"nodes\":[0,1]}";
                     return f;
                 },
                 true,
                 "mesh{\n triangle{<0,0,1><1,0,1><0,1,1>}\n}\nmesh{\n triangle{<0,0,2><1,0,2><0,1,2>}\n}\n",
                 {cornerSummary, cornerSummary}},
        ReadCase{"WithoutScenesEveryMeshOnceUntransformed",
                 [] { return changed(placedCorner("\"translation\":[5,5,5]"), [](GltfFixture& f) { f.scenes = ""; }); },
                 true,
                 "mesh{\n triangle{<0,0,0><1,0,0><0,1,0>}\n}\n",
                 {cornerSummary}},
        ReadCase{"TheDefaultScene",
                 [] { return cornerInScenes("{\"nodes\":[0]},{\"nodes\":[1]}", "\"scene\":1,"); },
                 true,
                 "mesh{\n triangle{<0,0,2><1,0,2><0,1,2>}\n}\n",
                 {cornerSummary}},
        ReadCase{"TheFirstSceneWhenNoneIsNamed",
                 [] { return cornerInScenes("{\"nodes\":[1]},{\"nodes\":[0]}", ""); },
                 true,
                 "mesh{\n triangle{<0,0,2><1,0,2><0,1,2>}\n}\n",
                 {cornerSummary}},
        ReadCase{"PointsAndLinesAreCountedAndSkipped",
                 [] {
                     GltfFixture f = placedCorner("");
                     // One primitive each of lines (mode 1), triangles and points (mode 0): only
                     // the middle one is read, and the other two are reported in a single count
                     // after the summary.
                     f.meshes = {gltfPrimitive(0, -1, -1, 1) + "," + gltfPrimitive(0) + "," +
                                 gltfPrimitive(0, -1, -1, 0)};
                     return f;
                 },
                 true,
                 "mesh{\n triangle{<0,0,0><1,0,0><0,1,0>}\n}\n",
                 {cornerSummary, "2 primitives of points or lines skipped."}},
        ReadCase{"DracoRefused",
                 [] {
                     GltfFixture f = placedCorner("");
                     // A primitive whose data lies in the Draco extension fails the whole read,
                     // leaving no mesh.
                     f.meshes = {"{\"attributes\":{\"POSITION\":0},\"extensions\":{\"KHR_draco_mesh_compression\":"
                                 "{\"bufferView\":0,\"attributes\":{\"POSITION\":0}}}}"};
                     f.extra = "\"extensionsUsed\":[\"KHR_draco_mesh_compression\"],";
                     return f;
                 },
                 false,
                 "",
                 {stdinError + "primitive 0 of mesh 0 is compressed with KHR_draco_mesh_compression, which is not "
                               "supported"}},
        ReadCase{"QuantizedPositionsRefused",
                 [] {
                     return changed(placedCorner(""), [](GltfFixture& f) {
                         // componentType 5122 is glTF's signed 16-bit integer; positions held as
                         // integers are refused rather than converted.
                         f.accessors[0].componentType = 5122;
                         f.extra = "\"extensionsUsed\":[\"KHR_mesh_quantization\"],";
                     });
                 },
                 false,
                 "",
                 {stdinError + "the POSITION accessor 0 holds quantized or normalized integers "
                               "(KHR_mesh_quantization), which are not supported"}},
        ReadCase{"SparseAccessorRefused",
                 [] {
                     return changed(placedCorner(""), [](GltfFixture& f) {
                         // Any sparse member makes the accessor refused, whatever its contents.
                         f.accessors[0].extra = ",\"sparse\":{\"count\":1,\"indices\":{\"bufferView\":0,"
                                                "\"componentType\":5125},\"values\":{\"bufferView\":0}}";
                     });
                 },
                 false,
                 "",
                 {stdinError + "accessor 0 is sparse; sparse accessors are not supported"}},
        ReadCase{"AccessorPastItsBufferView",
                 [] { return changed(placedCorner(""), [](GltfFixture& f) { f.accessors[0].offset = 4; }); },
                 false,
                 "",
                 {stdinError + "accessor 0 reaches past the end of buffer view 0"}},
        ReadCase{"BufferViewPastItsBuffer",
                 [] { return changed(indexedSquare(4), [](GltfFixture& f) { f.views[1].length += 4; }); },
                 false,
                 "",
                 {stdinError + "buffer view 1 reaches past the end of buffer 0"}},
        ReadCase{"IndexOutsideTheVertices",
                 [] {
                     GltfFixture f;
                     f.addVectors(square);
                     // Index 4 names a fifth vertex of a four-vertex accessor; valid indices run 0
                     // to 3.
                     f.placeOneMesh(gltfPrimitive(0, -1, f.addIndices({0, 1, 4}, 2)));
                     return f;
                 },
                 false,
                 "",
                 {stdinError + "index 4 of the indices accessor 1 is outside the 4 vertices"}},
        ReadCase{"CountThatDoesNotFit",
                 [] { return changed(placedCorner(""), [](GltfFixture& f) { f.accessors[0].count = 1ull << 33; }); },
                 false,
                 "",
                 {stdinError + "the count 8589934592 of accessor 0 does not fit in 32 bits"}},
        ReadCase{"NodeTreeWithACycle",
                 [] {
                     return changed(placedCorner(""), [](GltfFixture& f) {
                         // Node 0 and node 1 are each other's child, so a walk of the tree would
                         // never end; the message names node 0.
                         f.nodes = {"\"children\":[1]", "\"mesh\":0,\"children\":[0]"};
                     });
                 },
                 false,
                 "",
                 {stdinError + "the node tree has a cycle through node 0"}},
        ReadCase{"NodeWithTwoParents",
                 [] {
                     GltfFixture f = placedCorner("");
                     // Nodes 0 and 1 both list node 2 as a child and the scene reaches both, so
                     // node 2 would be placed twice.
                     f.nodes = {"\"children\":[2]", "\"children\":[2]", "\"mesh\":0"};
                     f.scenes = "{\"nodes\":[0,1]}";
                     return f;
                 },
                 false,
                 "",
                 {stdinError + "node 2 is reached twice in the node tree"}},
        ReadCase{"NodeOfAMissingMesh",
                 [] { return changed(placedCorner(""), [](GltfFixture& f) { f.nodes = {"\"mesh\":3"}; }); },
                 false,
                 "",
                 {stdinError + "node 0 refers to mesh 3, which does not exist"}},
        ReadCase{"ValueThatIsNotFinite",
                 [] {
                     GltfFixture f;
                     f.placeOneMesh(
                         gltfPrimitive(f.addVectors({0, 0, 0, std::numeric_limits<float>::infinity(), 0, 0, 0, 1, 0})));
                     return f;
                 },
                 false,
                 "",
                 {stdinError + "primitive 0 of mesh 0 has a value that is not a finite number"}},
        ReadCase{"PrimitiveWithoutPosition",
                 [] {
                     // The only attribute is NORMAL, so the primitive has no positions to build
                     // triangles from.
                     return changed(placedCorner(""),
                                    [](GltfFixture& f) { f.meshes = {"{\"attributes\":{\"NORMAL\":0}}"}; });
                 },
                 false,
                 "",
                 {stdinError + "primitive 0 of mesh 0 has no POSITION"}},
        ReadCase{"FewerNormalsThanPositions",
                 [] {
                     GltfFixture f;
                     f.addVectors(square);
                     // A single normal for four positions: the two counts must be equal.
                     f.addVectors({0, 0, 1});
                     f.placeOneMesh(gltfPrimitive(0, 1));
                     return f;
                 },
                 false,
                 "",
                 {stdinError + "the NORMAL accessor 1 has 1 elements, the POSITION accessor 0 4"}}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace trevla
