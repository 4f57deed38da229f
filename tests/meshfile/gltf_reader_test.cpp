/*
 * Tests the glTF reader by building files in memory with GltfFixture, reading them through
 * readGltf, and comparing two things: the POV-Ray mesh text written from the objects it hands
 * over, and every message line captured. A table of cases covers accepted layouts and refusals,
 * and each case is read both as .gltf with a data: URI and as .glb. Further tests cover broken
 * JSON and GLB bytes, and buffer URIs relative to the file's folder. Others check that the SQZ1
 * output from a GLB torus equals that from the same torus as POV-Ray text, and that POV-Ray
 * renders the mesh2 text.
 */
#include "meshfile/gltf_reader.h"

#include "core/settings.h"
#include "engine/options.h"
#include "meshfile/float_torus.h"
#include "meshfile/gltf_fixture.h"
#include "scene/formats.h"
#include "scene/object_writers.h"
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
namespace gltf_reader_test {

using testing::CapturedMessages;
using testing::FloatTorus;
using testing::floatTorus;
using testing::GltfFixture;
using testing::gltfPrimitive;
using testing::torusScene;

// What one read gives: readGltf's result and the text of the objects it produced. The text is
// written even after a failure, so the cases can check that a failure leaves no mesh behind.
struct Outcome {
    bool ok = false;
    std::string text; // every mesh read, as POV-Ray mesh text
};

// Reads the bytes as one input source named `path`. With the default empty path, errors are
// reported against standard input, as stdinError shows, and GltfBufferUris shows that every
// non-data: buffer URI is then refused.
Outcome readBytes(const std::string& bytes, const std::string& path = "") {
    std::istringstream in(bytes, std::ios::binary);
    InputSource source{in, 1, path, {}};
    std::vector<std::unique_ptr<Object>> objects;
    Outcome outcome;
    outcome.ok = readGltf(source, objects);
    std::ostringstream out;
    writeSceneText(out, objects);
    outcome.text = out.str();
    return outcome;
}

// The unit square's four corners in the z = 0 plane. squareIndices splits it into triangles 0,1,2
// and 0,2,3, which squareText spells out in that order.
const std::vector<float> square = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
const std::vector<std::uint32_t> squareIndices = {0, 1, 2, 0, 2, 3};
const std::vector<float> corner = {0, 0, 0, 1, 0, 0, 0, 1, 0};
const std::string squareText = "mesh{\n triangle{<0,0,0><1,0,0><1,1,0>}\n triangle{<0,0,0><1,1,0><0,1,0>}\n}\n";
const std::string squareSummary = "Found mesh with 2 triangles and 4 points.";
const std::string cornerSummary = "Found mesh with 1 triangles and 3 points.";

// The positions are accessor 0 and the indices, each `indexSize` bytes wide, are accessor 1. The
// sizes 1, 2 and 4 must all read back as squareText.
GltfFixture indexedSquare(unsigned indexSize) {
    GltfFixture f;
    f.addVectors(square);
    f.placeOneMesh(gltfPrimitive(0, -1, f.addIndices(squareIndices, indexSize)));
    return f;
}

// Positions without an indices accessor, taken in order by the primitive mode: 4 for triangles, 5
// for a strip, 6 for a fan.
GltfFixture unindexed(const std::vector<float>& vectors, int mode) {
    GltfFixture f;
    f.placeOneMesh(gltfPrimitive(f.addVectors(vectors), -1, -1, mode));
    return f;
}

// The corner triangle in a node with the given members.
GltfFixture placedCorner(const std::string& nodeMembers) {
    GltfFixture f;
    f.placeOneMesh(gltfPrimitive(f.addVectors(corner)), nodeMembers);
    return f;
}

// The corner triangle held by node 1 (node 0 holds nothing), in `scenes`.
GltfFixture cornerInScenes(const std::string& scenes, const std::string& extra) {
    // placedCorner puts mesh 0 in node 0 at z = 1. The node list is then replaced so node 0 holds
    // nothing and node 1 holds the mesh at z = 2. A result at z = 2 therefore shows that the scene
    // containing node 1 was the one read.
    GltfFixture f = placedCorner("\"translation\":[0,0,1]");
    f.nodes = {"", "\"mesh\":0,\"translation\":[0,0,2]"};
    f.scenes = scenes;
    f.extra = extra;
    return f;
}

// Takes the fixture by value, so a freshly built fixture can be altered by a lambda inside a case
// and returned.
template <typename Change> GltfFixture changed(GltfFixture f, Change change) {
    change(f);
    return f;
}

// One table row. `build` makes a fresh fixture for each run; `ok`, `text` and `messages` must
// match for both the .gltf and the .glb reading.
struct ReadCase {
    std::string name;
    std::function<GltfFixture()> build;
    bool ok;
    std::string text;                  // POV-Ray text of the meshes read
    std::vector<std::string> messages; // every line delivered
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class GltfReading : public ::testing::TestWithParam<ReadCase> {};

// Every fixture is read twice, as .gltf with a data: URI and as .glb.
TEST_P(GltfReading, GivesTheMeshesAndMessages) {
    const ReadCase& c = GetParam();
    const GltfFixture fixture = c.build();
    // Both encodings must meet the same expectations. The first four bytes, "{\"as" for .gltf or
    // "glTF" for .glb, tell in a failure report which encoding failed.
    for (const std::string& bytes : {fixture.gltf(), fixture.glb()}) {
        CapturedMessages messages;
        const Outcome outcome = readBytes(bytes);
        EXPECT_EQ(outcome.ok, c.ok) << bytes.substr(0, 4);
        EXPECT_EQ(outcome.text, c.text) << bytes.substr(0, 4);
        EXPECT_EQ(messages.lines, c.messages) << bytes.substr(0, 4);
    }
}

// Prefix of every error message when readBytes is given no path.
const std::string stdinError = "Error in standard input: ";

INSTANTIATE_TEST_SUITE_P(
    Cases, GltfReading,
    ::testing::Values(
        ReadCase{"WithoutIndices",
                 [] {
                     // Six points taken three at a time: (0,0,0)(1,0,0)(1,1,0) and
                     // (0,0,0)(1,1,0)(0,1,0). These are the same two triangles as the indexed
                     // square, so the same text and summary are expected.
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
                     // Strip points p0..p3 are (0,0,0), (1,0,0), (0,1,0) and (1,1,0). The second
                     // triangle, p1 p2 p3, is expected as p1 p3 p2, its last two corners swapped,
                     // so that it keeps the first triangle's winding.
                     return unindexed({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}, 5);
                 },
                 true,
                 "mesh{\n triangle{<0,0,0><1,0,0><0,1,0>}\n triangle{<1,0,0><1,1,0><0,1,0>}\n}\n",
                 {squareSummary}},
        ReadCase{"FanEndsEachTriangleAtTheCentre",
                 [] {
                     // Fan centre p0 is (0,0,0). Triangles (p1,p2) and (p2,p3) are each expected
                     // with p0 as their third corner.
                     return unindexed({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, 6);
                 },
                 true,
                 "mesh{\n triangle{<1,0,0><1,1,0><0,0,0>}\n triangle{<1,1,0><0,1,0><0,0,0>}\n}\n",
                 {squareSummary}},
        ReadCase{"ByteStrideSkipsTheBytesBetweenElements",
                 [] {
                     GltfFixture f;
                     // With stride 16, each 12-byte position is followed by 4 filler bytes. Had
                     // the reader not skipped them, the square would not come back exact.
                     f.addVectors(square, 16, 0xFF); // the filler reads as NaN
                     f.placeOneMesh(gltfPrimitive(0, -1, f.addIndices(squareIndices, 2)));
                     return f;
                 },
                 true,
                 squareText,
                 {squareSummary}},
        ReadCase{"ByteStrideSmallerThanTheElementIsRefused",
                 [] { return changed(indexedSquare(2), [](GltfFixture& f) { f.views[0].stride = 4; }); },
                 false,
                 "",
                 {stdinError + "buffer view 0 has a byteStride of 4, less than its 12-byte elements"}},
        ReadCase{"NegativeByteOffsetIsRefused",
                 [] {
                     // Appends a second byteOffset member, -4, after the 0 the fixture already
                     // writes for this accessor. The spaces around the colon are part of the test
                     // input.
                     return changed(indexedSquare(2), [](GltfFixture& f) { f.accessors[0].extra = ",\"byteOffset\" : -4"; });
                 },
                 false,
                 "",
                 {stdinError + "a byteOffset is negative"}},
        ReadCase{"JsonNestedTooDeepIsRefused",
                 [] {
                     // 20000 nested arrays, far beyond the 256-level limit named in the message.
                     // The reader must refuse this rather than descend.
                     return changed(indexedSquare(2), [](GltfFixture& f) {
                         f.extra = "\"extras\":" + std::string(20000, '[') + std::string(20000, ']') + ",";
                     });
                 },
                 false,
                 "",
                 {stdinError + "the JSON nests deeper than 256 levels"}},
        ReadCase{"JsonNestedToTheLimitIsRead",
                 [] {
                     // 255 nested arrays inside the top-level object make 256 levels, exactly the
                     // limit, and the file is still read.
                     return changed(indexedSquare(2), [](GltfFixture& f) {
                         f.extra = "\"extras\":" + std::string(255, '[') + std::string(255, ']') + ",";
                     });
                 },
                 true,
                 squareText,
                 {squareSummary}},
        ReadCase{"NormalsMakeSmoothTrianglesKeptAsRead",
                 [] {
                     // Normals are accessor 1. The third normal, (0,0,2), is not unit length and
                     // must appear unchanged in the output. The summary's 6 points equal the 4
                     // positions plus the 2 distinct normals.
                     GltfFixture f;
                     f.addVectors(square);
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
                     // Corner (1,0,0) is scaled to (2,0,0), turned 180° about z to (-2,0,0) by the
                     // quaternion [0,0,1,0], then moved to (-1,2,3). The normal (1,1,0) goes
                     // through the inverse scale to (0.5,1,0), the turn to (-0.5,-1,0), and unit
                     // length to about (-0.447,-0.894,0).
                     GltfFixture f;
                     f.addVectors(corner);
                     f.addVectors({1, 1, 0, 1, 1, 0, 1, 1, 0});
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
                     // Only node 0 is in the scene; node 1 is reached as its child. The child's
                     // scale comes first: (1,0,0) becomes (2,0,0), then the parent's translation
                     // gives (12,0,0). The opposite order would give (22,0,0).
                     GltfFixture f = placedCorner("");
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
        ReadCase{"TexCoordsTurnTheImageOriginToTheBottomLeft",
                 [] {
                     // v becomes 1 - v. (0,1), (1,0.75) and (0.5,0) come out as (0,0), (1,0.25)
                     // and (0.5,1).
                     GltfFixture f;
                     const int uv = f.addTexCoords({0, 1, 1, 0.75f, 0.5f, 0});
                     f.placeOneMesh(gltfPrimitive(f.addVectors(corner), -1, -1, 4, uv));
                     return f;
                 },
                 true,
                 "mesh{\n triangle{<0,0,0><1,0,0><0,1,0> uv_vectors<0,0><1,0.25><0.5,1>}\n}\n",
                 {cornerSummary}},
        ReadCase{"NormalizedByteAndShortTexCoords",
                 [] {
                     // The integers are divided by 255, then v is flipped: (0,255), (255,51) and
                     // (0,0) give (0,0), (1,0.8) and (0,1). The shorts are divided by 65535 the
                     // same way: 13107 gives 0.2.
                     GltfFixture f;
                     const int position = f.addVectors(corner);
                     const int bytes = f.addTexCoords({0, 255, 255, 51, 0, 0}, 1);
                     const int shorts = f.addTexCoords({65535, 65535, 0, 0, 13107, 65535}, 2);
                     // Two primitives in one mesh come out as two mesh blocks, each with its own
                     // summary line.
                     f.meshes.push_back(gltfPrimitive(position, -1, -1, 4, bytes) + "," +
                                        gltfPrimitive(position, -1, -1, 4, shorts));
                     f.nodes.push_back("\"mesh\":0");
                     f.scenes = "{\"nodes\":[0]}";
                     return f;
                 },
                 true,
                 "mesh{\n triangle{<0,0,0><1,0,0><0,1,0> uv_vectors<0,0><1,0.8><0,1>}\n}\n"
                 "mesh{\n triangle{<0,0,0><1,0,0><0,1,0> uv_vectors<1,0><0,1><0.2,0>}\n}\n",
                 {cornerSummary, cornerSummary}},
        ReadCase{"MirroringMatrixTurnsTheTexCoordsWithTheirCorners",
                 [] {
                     // The column-major matrix maps x to 5 - x, so the corners land at (5,0,0),
                     // (4,0,0) and (5,1,0). They are written in the order 0,2,1 to undo the
                     // mirroring. The flipped uvs (0,0), (1,0) and (0,1) follow the same order.
                     GltfFixture f;
                     const int uv = f.addTexCoords({0, 1, 1, 1, 0, 0});
                     f.placeOneMesh(gltfPrimitive(f.addVectors(corner), -1, -1, 4, uv),
                                    "\"matrix\":[-1,0,0,0,0,1,0,0,0,0,1,0,5,0,0,1]");
                     return f;
                 },
                 true,
                 "mesh{\n triangle{<5,0,0><5,1,0><4,0,0> uv_vectors<0,0><0,1><1,0>}\n}\n",
                 {cornerSummary}},
        ReadCase{"TexCoordsOfAnotherCount",
                 [] {
                     // Only two uv pairs for three corners. The uvs are accessor 0 here and the
                     // positions accessor 1, because they were added in that order.
                     GltfFixture f;
                     const int uv = f.addTexCoords({0, 1, 1, 1});
                     f.placeOneMesh(gltfPrimitive(f.addVectors(corner), -1, -1, 4, uv));
                     return f;
                 },
                 false,
                 "",
                 {stdinError + "the TEXCOORD_0 accessor 0 has 2 elements, the POSITION accessor 1 3"}},
        ReadCase{"TexCoordsOfIntegersNotNormalized",
                 [] {
                     GltfFixture f;
                     // Byte components with the "normalized" member removed must be refused.
                     const int uv = f.addTexCoords({0, 1, 1, 1, 0, 0}, 1);
                     f.accessors.back().extra = "";
                     f.placeOneMesh(gltfPrimitive(f.addVectors(corner), -1, -1, 4, uv));
                     return f;
                 },
                 false,
                 "",
                 {stdinError + "the TEXCOORD_0 accessor 0 holds neither floats nor normalized unsigned bytes or shorts"}},
        ReadCase{"MeshUsedByTwoNodesIsReadTwice",
                 [] {
                     // Both nodes name mesh 0, and the scene lists both. Each node yields its own
                     // mesh at its own z.
                     GltfFixture f = placedCorner("");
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
                     // Mode 1 (lines) and mode 0 (points) are skipped, and only the middle,
                     // default-mode primitive is read. One line reports the number skipped.
                     GltfFixture f = placedCorner("");
                     f.meshes = {gltfPrimitive(0, -1, -1, 1) + "," + gltfPrimitive(0) + "," +
                                 gltfPrimitive(0, -1, -1, 0)};
                     return f;
                 },
                 true,
                 "mesh{\n triangle{<0,0,0><1,0,0><0,1,0>}\n}\n",
                 {cornerSummary, "2 primitives of points or lines skipped."}},
        ReadCase{"DracoRefused",
                 [] {
                     // Draco is only listed as used, yet the primitive still carries its
                     // extension, and that alone must be refused.
                     GltfFixture f = placedCorner("");
                     f.meshes = {"{\"attributes\":{\"POSITION\":0},\"extensions\":{\"KHR_draco_mesh_compression\":"
                                 "{\"bufferView\":0,\"attributes\":{\"POSITION\":0}}}}"};
                     f.extra = "\"extensionsUsed\":[\"KHR_draco_mesh_compression\"],";
                     return f;
                 },
                 false,
                 "",
                 {stdinError + "the file is compressed with KHR_draco_mesh_compression, which is not supported"}},
        ReadCase{"DracoRequiredRefusedBeforeItsAccessorsAreRead",
                 [] {
                     // Accessor 7 and buffer view 9 do not exist, so the expected Draco message
                     // shows the refusal comes before any accessor is looked at.
                     GltfFixture f = placedCorner("");
                     f.meshes = {"{\"attributes\":{\"POSITION\":7},\"extensions\":{\"KHR_draco_mesh_compression\":"
                                 "{\"bufferView\":9,\"attributes\":{\"POSITION\":0}}}}"};
                     f.extra = "\"extensionsRequired\":[\"KHR_draco_mesh_compression\"],";
                     return f;
                 },
                 false,
                 "",
                 {stdinError + "the file is compressed with KHR_draco_mesh_compression, which is not supported"}},
        ReadCase{"MeshoptRefused",
                 [] {
                     // The primitive itself is ordinary; listing the extension as required is
                     // enough to be refused.
                     return changed(placedCorner(""), [](GltfFixture& f) {
                         f.extra = "\"extensionsRequired\":[\"EXT_meshopt_compression\"],";
                     });
                 },
                 false,
                 "",
                 {stdinError + "the file is compressed with EXT_meshopt_compression, which is not supported"}},
        ReadCase{"VersionOneRefused",
                 [] {
                     // A second asset member naming version 1.0 follows the fixture's own 2.0 one.
                     return changed(placedCorner(""), [](GltfFixture& f) { f.extra = "\"asset\":{\"version\":\"1.0\"},"; });
                 },
                 false,
                 "",
                 {stdinError + "glTF 1.0 is not supported; glTF 2.0 is"}},
        ReadCase{"QuantizedPositionsRefused",
                 [] {
                     // Component type 5122 is glTF's signed short, used here for POSITION under
                     // the quantization extension.
                     return changed(placedCorner(""), [](GltfFixture& f) {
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
                     // The sparse block names buffer view 0 for both indices and values. The
                     // refusal is expected to name the accessor as sparse.
                     return changed(placedCorner(""), [](GltfFixture& f) {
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
                     // Index 4 is one past the last of the square's four vertices, numbered 0 to
                     // 3.
                     GltfFixture f;
                     f.addVectors(square);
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
                     // Node 0 lists node 1 as a child and node 1 lists node 0, so walking the tree
                     // from the scene would never end.
                     return changed(placedCorner(""), [](GltfFixture& f) {
                         f.nodes = {"\"children\":[1]", "\"mesh\":0,\"children\":[0]"};
                     });
                 },
                 false,
                 "",
                 {stdinError + "the node tree has a cycle through node 0"}},
        ReadCase{"NodeWithTwoParents",
                 [] {
                     // Node 2 is the child of both scene roots, so it is reached twice.
                     GltfFixture f = placedCorner("");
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
                     // One position coordinate is infinity. Stored as a float it passes the
                     // fixture unchanged and must be refused by the reader.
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
                     // A primitive with a NORMAL attribute but no POSITION.
                     return changed(placedCorner(""),
                                    [](GltfFixture& f) { f.meshes = {"{\"attributes\":{\"NORMAL\":0}}"}; });
                 },
                 false,
                 "",
                 {stdinError + "primitive 0 of mesh 0 has no POSITION"}},
        ReadCase{"FewerNormalsThanPositions",
                 [] {
                     // One normal for the square's four positions.
                     GltfFixture f;
                     f.addVectors(square);
                     f.addVectors({0, 0, 1});
                     f.placeOneMesh(gltfPrimitive(0, 1));
                     return f;
                 },
                 false,
                 "",
                 {stdinError + "the NORMAL accessor 1 has 1 elements, the POSITION accessor 0 4"}}),
    [](const auto& info) { return info.param.name; });

// The 32-bit little-endian value stored at byte `at`, such as a GLB chunk length.
std::uint32_t littleEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (unsigned k = 0; k < 4; ++k)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    return value;
}

// The bytes end inside the JSON, so the parser fails. Its message must come through, non-empty,
// after the file's name.
TEST(GltfRejected, TinygltfMessageIsPassedOnWithTheFileName) {
    CapturedMessages messages;
    EXPECT_FALSE(readBytes("{\"asset\":", "broken.gltf").ok);
    ASSERT_EQ(messages.lines.size(), 1u) << messages.joined();
    EXPECT_TRUE(messages.lines[0].starts_with("Error in broken.gltf: ")) << messages.joined();
    EXPECT_GT(messages.lines[0].size(), std::string("Error in broken.gltf: ").size());
}

// tinygltf quotes the file in its messages at any length; what we pass on
// stays one short line.
TEST(GltfRejected, TinygltfMessageQuotingALongNumberIsCut) {
    // A million-digit number, once as a byteLength and once inside an unterminated string with a
    // line break. The message must stay within 250 bytes and end with a digit and an ellipsis.
    const std::string digits(1000000, '9');
    for (const std::string& json : {"{\"asset\":{\"version\":\"2.0\"},\"buffers\":[{\"byteLength\":" + digits + "}]}",
                                    "{\"asset\":{\"version\":\"2.0\"},\"x\":\"" + digits + "\n" + digits}) {
        CapturedMessages messages;
        EXPECT_FALSE(readBytes(json, "long.gltf").ok);
        ASSERT_EQ(messages.lines.size(), 1u);
        EXPECT_TRUE(messages.lines[0].starts_with("Error in long.gltf: ")) << messages.lines[0];
        EXPECT_TRUE(messages.lines[0].ends_with("9\u2026")) << messages.lines[0];
        EXPECT_LE(messages.lines[0].size(), 250u);
    }
}

// A glTF 1.0 file need not name its version; its collections are objects.
TEST(GltfRejected, VersionOneWithoutAssetIsNamed) {
    // Collections given as objects, and a scene given as a string, identify the file as glTF 1.0
    // even without an asset member.
    for (const std::string collection : {"meshes", "accessors", "buffers"}) {
        CapturedMessages messages;
        EXPECT_FALSE(readBytes("{\"" + collection + "\" : {\"a\":{}}, \"scene\":\"s\"}").ok);
        EXPECT_EQ(messages.lines, std::vector<std::string>{stdinError + "glTF 1.0 is not supported; glTF 2.0 is"});
    }
}

// tinygltf only says it failed to decode a data: URI whose length is not
// the buffer's byteLength; we name both lengths, counting the URI's base64
// as the parser does (JSON escapes resolved, up to the padding).
TEST(GltfRejected, ByteLengthThatDiffersFromItsDataUriNamesBoth) {
    // The strided vectors put 0xFF filler into the buffer.
    GltfFixture fixture;
    fixture.addVectors(square, 16, 0xFF); // the filler's base64 holds slashes
    fixture.placeOneMesh(gltfPrimitive(0, -1, fixture.addIndices(squareIndices, 2)));
    const std::string held = std::to_string(fixture.bin.size());
    const std::string declared = "\"buffers\":[{\"byteLength\":" + held;
    for (const bool escapedSlashes : {false, true})
        for (const std::size_t claimed : {fixture.bin.size() - 1, fixture.bin.size() + 5}) {
            std::string json = fixture.gltf();
            json.replace(json.find(declared), declared.size(),
                         "\"buffers\":[{\"byteLength\":" + std::to_string(claimed));
            // Inserts a backslash before each slash in the base64 text, so the data: URI holds the
            // JSON escape \/. p starts at "base64," so the slash in the media type is left alone,
            // and p += 2 steps past the new backslash and its slash.
            if (escapedSlashes)
                for (std::size_t p = json.find("base64,"); (p = json.find('/', p)) != std::string::npos; p += 2)
                    json.insert(p, 1, '\\');
            // Makes sure escaping took place only when asked, so the escaped run really does test
            // escapes.
            ASSERT_EQ(json.find("\\/") != std::string::npos, escapedSlashes);
            CapturedMessages messages;
            EXPECT_FALSE(readBytes(json).ok);
            EXPECT_EQ(messages.lines, std::vector<std::string>{stdinError + "buffer 0 has a byteLength of " +
                                                                std::to_string(claimed) + ", but its data: URI holds " +
                                                                held + " bytes"});
        }
}

// tinygltf lets a BIN chunk claim the 8 bytes of its own header past the end
// of the file; we refuse it before tinygltf copies from there.
TEST(GltfRejected, BinChunkPastTheEndOfTheFile) {
    // A GLB has a 12-byte header, then the JSON chunk's 8-byte header and its data. The BIN chunk
    // header therefore starts at 20 plus the JSON length stored at byte 12.
    std::string glb = placedCorner("").glb();
    const std::size_t chunk = 20 + littleEndianAt(glb, 12);
    // The new BIN length counts from the BIN header to the end of the file. That is the data plus
    // the 8 header bytes, so the chunk claims 8 bytes past the end.
    const std::uint32_t claimed = static_cast<std::uint32_t>(glb.size() - chunk);
    for (unsigned k = 0; k < 4; ++k)
        glb[chunk + k] = static_cast<char>((claimed >> (8 * k)) & 0xFF);
    CapturedMessages messages;
    EXPECT_FALSE(readBytes(glb).ok);
    EXPECT_EQ(messages.lines, std::vector<std::string>{stdinError + "the BIN chunk reaches past the end of the file"});
}

// An extra, unused vector accessor lengthens the file. Each prefix from 0 bytes up to one byte
// short must fail and say something.
TEST(GltfRejected, EveryPrefixFailsWithAMessage) {
    const GltfFixture fixture = changed(indexedSquare(2), [](GltfFixture& f) { f.addVectors(square); });
    for (const std::string& bytes : {fixture.glb(), fixture.gltf()})
        for (std::size_t n = 0; n < bytes.size(); ++n) {
            CapturedMessages messages;
            EXPECT_FALSE(readBytes(bytes.substr(0, n)).ok) << n;
            EXPECT_FALSE(messages.lines.empty()) << n;
        }
}

// One buffer URI to try from a .gltf file in "scene".
struct UriCase {
    std::string name;
    std::string uri;     // "ABSOLUTE" stands for the absolute name of a file outside
    std::string refused; // the URI named in the message; empty when the buffer is read
};

void PrintTo(const UriCase& c, std::ostream* out) {
    *out << c.name;
}

class GltfBufferUris : public ::testing::TestWithParam<UriCase> {};

// A folder "scene" holding the .gltf file, its buffer, a copy in "data" and
// a link to a file beside the folder.
TEST_P(GltfBufferUris, ReadsOnlyInsideTheFilesFolder) {
    const UriCase& c = GetParam();
    testing::TempDir dir;
    const GltfFixture fixture = placedCorner("");
    std::filesystem::create_directories(dir.path("scene/data"));
    dir.write("scene/mesh.bin", fixture.bin);
    dir.write("scene/data/mesh.bin", fixture.bin);
    const std::string outside = dir.write("outside.bin", fixture.bin);
    std::filesystem::create_symlink("../outside.bin", dir.path("scene/link.bin"));
    const std::string uri = c.uri == "ABSOLUTE" ? outside : c.uri;
    const std::string refused = c.refused == "ABSOLUTE" ? outside : c.refused;
    const std::string path = dir.path("scene/mesh.gltf");
    // Each URI is read twice: once with the file's path, and once without a name, as if from
    // standard input. Without a name even a good relative URI is refused.
    for (const std::string& name : {path, std::string()}) {
        CapturedMessages messages;
        const Outcome outcome = readBytes(fixture.json(uri), name);
        // A URI is read only when the case expects no refusal and the file has a name.
        const bool read = c.refused.empty() && !name.empty();
        EXPECT_EQ(outcome.ok, read) << name;
        EXPECT_EQ(outcome.text, read ? "mesh{\n triangle{<0,0,0><1,0,0><0,1,0>}\n}\n" : "") << name;
        // The message quotes `refused`, which may be the decoded form of the URI. When nothing is
        // refused it quotes the URI itself, as for every read from standard input.
        const std::string error = "Error in " + (name.empty() ? std::string("standard input") : name) +
                                  ": buffer URI '" + (refused.empty() ? uri : refused) +
                                  "' refused: " +
                                  (name.empty() ? "a glTF file read from standard input may use data: URIs only"
                                                : "only data: URIs and relative paths inside the file's folder are read");
        EXPECT_EQ(messages.lines, read ? std::vector<std::string>{cornerSummary} : std::vector<std::string>{error})
            << name;
    }
}

// EncodedParentFolder is quoted decoded, as "..". DotDotEvenInside is refused even though it lands
// back inside the folder. LinkLeadingOut names a file inside the folder whose link leads outside.
INSTANTIATE_TEST_SUITE_P(Cases, GltfBufferUris,
                         ::testing::Values(UriCase{"SameFolder", "mesh.bin", ""},
                                           UriCase{"Subfolder", "data/mesh.bin", ""},
                                           UriCase{"ParentFolder", "../outside.bin", "../outside.bin"},
                                           UriCase{"EncodedParentFolder", "%2E%2E/outside.bin", "../outside.bin"},
                                           UriCase{"DotDotEvenInside", "data/../mesh.bin", "data/../mesh.bin"},
                                           UriCase{"AbsolutePath", "ABSOLUTE", "ABSOLUTE"},
                                           UriCase{"FileScheme", "file:///etc/passwd", "file:///etc/passwd"},
                                           UriCase{"LinkLeadingOut", "link.bin", "link.bin"}),
                         [](const auto& info) { return info.param.name; });

// Normals are always stored as accessor 1 but are named in the primitive only when smooth. The
// indices are 32-bit and become accessor 2.
GltfFixture torusFixture(const FloatTorus& torus, bool smooth, const std::string& nodeMembers = "") {
    GltfFixture f;
    f.addVectors(torus.points);
    f.addVectors(torus.normals);
    f.placeOneMesh(gltfPrimitive(0, smooth ? 1 : -1, f.addIndices(torus.indices, 4)), nodeMembers);
    return f;
}

struct Sqz {
    std::string bytes;
    std::vector<std::string> messages;
};

// computeLimits runs before the SQZ records are written. The messages are left for the caller,
// which captured them while reading.
Sqz sqzOf(Union& objects) {
    objects.computeLimits();
    std::ostringstream out;
    writeSqzRecords(out, objects.objects);
    return {out.str(), {}};
}

// The scene text is read through the "pov" input format into a Union, exactly as the GLB reading
// below is.
Sqz sqzOfScene(const std::string& text) {
    CapturedMessages messages;
    std::istringstream in(text);
    InputSource source{in, 1, "", {}};
    Union objects;
    EXPECT_TRUE(objects.read(source, *findInputFormat(inputFormats(), "pov")));
    Sqz sqz = sqzOf(objects);
    sqz.messages = messages.lines;
    return sqz;
}

Sqz sqzOfGltf(const std::string& bytes) {
    CapturedMessages messages;
    std::istringstream in(bytes, std::ios::binary);
    InputSource source{in, 1, "", {}};
    Union objects;
    EXPECT_TRUE(readGltf(source, objects.objects));
    Sqz sqz = sqzOf(objects);
    sqz.messages = messages.lines;
    return sqz;
}

struct TorusCase {
    std::string name;
    bool smooth;
    std::vector<std::string> options;
};

void PrintTo(const TorusCase& c, std::ostream* out) {
    *out << c.name;
}

class GltfTorus : public ::testing::TestWithParam<TorusCase> {};

// The cleaning options work on what the reader hands over as they do on
// POV-Ray text, so the same torus gives the same SQZ1 bytes and summary.
TEST_P(GltfTorus, GivesTheSameSqzAsPovRayText) {
    const TorusCase& c = GetParam();
    std::vector<std::string> args{"trevla"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    std::istream* input = nullptr;
    // The options are parsed once, before both reads, so both conversions run under the same
    // settings. A zero return fails the test.
    ASSERT_NE(parseOptions(args, input), 0u);
    // 12 rings of 10 segments gives 120 vertices and 240 triangles. The float32 values let text
    // and GLB carry the same numbers.
    const FloatTorus torus = floatTorus(12, 10);
    const Sqz fromText = sqzOfScene(torusScene(torus, c.smooth));
    const Sqz fromGlb = sqzOfGltf(torusFixture(torus, c.smooth).glb());
    // Guards against both outputs matching merely because both are empty or wrong.
    EXPECT_TRUE(fromText.bytes.starts_with("\"SQZ1\""));
    EXPECT_EQ(fromGlb.bytes, fromText.bytes);
    EXPECT_EQ(fromGlb.messages, fromText.messages);
    ASSERT_FALSE(fromText.messages.empty());
    EXPECT_TRUE(fromText.messages[0].starts_with("Found mesh with ")) << fromText.messages[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, GltfTorus,
                         ::testing::Values(TorusCase{"Flat", false, {}}, TorusCase{"Smooth", true, {}},
                                           TorusCase{"FlatRounded", false, {"-d", "-r1"}},
                                           TorusCase{"SmoothWithEpsilon", true, {"-e0.3"}},
                                           TorusCase{"SmoothOptimized", true, {"-o"}}),
                         [](const auto& info) { return info.param.name; });

// POV-Ray itself must accept the mesh2 text we write from a GLB file.
TEST(GltfInPovRay, RendersOurMesh2OfAGlbFile) {
    testing::TempDir dir;
    CapturedMessages messages;
    const std::string glb = dir.write(
        "torus.glb", torusFixture(floatTorus(24, 12), true, "\"translation\":[0,0.5,0],\"scale\":[0.4,0.4,0.4]").glb());
    std::ifstream in(glb, std::ios::binary);
    InputSource source{in, 1, glb, {}};
    std::vector<std::unique_ptr<Object>> objects;
    // One mesh in one node must give exactly one object.
    ASSERT_TRUE(readGltf(source, objects));
    ASSERT_EQ(objects.size(), 1u);
    {
        // The inner block closes the include file before POV-Ray reads it.
        std::ofstream include(dir.path("torus.inc"));
        ASSERT_TRUE(writeMesh2Text(include, objects));
    }
    // The scene includes torus.inc and must render to render.png without error.
    EXPECT_TRUE(testing::rendersInPovRay(dir, {"torus.inc"}, "render.png"));
}

} // namespace
} // namespace trevla
