/*
 * Feeds malformed, oversized and oddly encoded inputs to the converter through convertText. For
 * each row of the HostileInput table it checks every delivered message line and the exit status. A
 * second test runs each row three ways: to standard output, into a new file, and with -y over an
 * existing file. On success both files must match the standard-output bytes; on failure the new
 * file must not exist and the old one must be unchanged. Small helpers build the inputs: seeded
 * byte noise, two bytes per character, and CRLF line ends.
 */
#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace trevla {
namespace hostile_input_test {

using testing::CapturedMessages;
using testing::convertText;
using testing::readFile;
using testing::TempDir;

struct HostileCase {
    std::string name;
    std::vector<std::string> options;
    std::string input;
    std::vector<std::string> messages; // every line delivered, in order
    // 0 for success; every failing row in this table expects 1.
    int status;
};

// Prints only the row name when gtest shows a parameter, so million-character inputs never appear
// in test output.
void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, GivesItsMessageAndStatus) {
    const HostileCase& c = GetParam();
    // Captured so the expected lines can be compared, including the trailing "No objects found"
    // most failures add.
    CapturedMessages messages;
    auto result = convertText(c.input, c.options);
    EXPECT_EQ(messages.lines, c.messages);
    EXPECT_EQ(result.status, c.status);
    if (c.status != 0) {
        // A failed run must leave standard output empty, with no partial mesh.
        EXPECT_EQ(result.output, "");
    }
}

// A run that fails leaves an existing output file exactly as it was and
// creates none; one that succeeds writes what it writes to standard output.
TEST_P(HostileInput, WritesANamedOutputOnlyWhenItSucceeds) {
    const HostileCase& c = GetParam();
    TempDir dir;
    CapturedMessages messages;
    // The standard-output run gives the bytes that both file runs must reproduce.
    const std::string written = convertText(c.input, c.options).output;
    const std::string fresh = dir.path("fresh.sqz");
    // Known content, so any overwrite or partial write by a failing run would show.
    const std::string kept = dir.write("kept.sqz", "precious\n");
    std::vector<std::string> overwriting = c.options;
    // -y is what lets a run replace an existing file, so on success kept must hold the new output.
    overwriting.push_back("-y");
    EXPECT_EQ(convertText(c.input, c.options, {fresh}).status, c.status);
    EXPECT_EQ(convertText(c.input, overwriting, {kept}).status, c.status);
    if (c.status == 0) {
        EXPECT_EQ(readFile(fresh), written);
        EXPECT_EQ(readFile(kept), written);
    } else {
        // A failing run may not even create the file.
        EXPECT_FALSE(std::filesystem::exists(fresh));
        EXPECT_EQ(readFile(kept), "precious\n");
    }
}

// Bytes of every value, letters and digits among them, in no order a
// reader could take for a mesh or a record.
std::string binaryGarbage() {
    std::string bytes;
    // A fixed seed makes every run build the same 4000 bytes.
    std::uint32_t state = 12345;
    for (int i = 0; i < 4000; ++i) {
        // Unsigned arithmetic wraps modulo 2^32, and only the top eight bits of each state are
        // kept as a byte.
        state = state * 1103515245u + 12345u;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string utf16(const std::string& ascii) {
    // A two-byte prefix, then each ASCII character followed by a zero byte, so every keyword has
    // NULs between its letters.
    std::string text = "\xff\xfe";
    for (char c : ascii)
        text += std::string{c, '\0'};
    return text;
}

std::string crlf(std::string text) {
    // Adding 2 steps over the inserted '\r' and its '\n'. For example, "a\nb\n" becomes
    // "a\r\nb\r\n", with the search resuming at 3 and then at 6.
    for (std::size_t p = 0; (p = text.find('\n', p)) != std::string::npos; p += 2)
        text.insert(p, 1, '\r');
    return text;
}

// One triangle in scene syntax, reused inside meshes in many rows.
const std::string triangle = "triangle{<0,0,0>,<1,0,0>,<0,1,0>}";
// The line every successful row delivers, since each success holds this one triangle.
const std::string foundOne = "Found mesh with 1 triangles and 3 points.";
// A whole compressed record of five lines, each ending with a newline: the header, a point count,
// nine coordinates, a line of two counts and three point numbers.
const std::string record = "\"SQZ1\",\n3,\n0,0,0,1,0,0,0,1,0,\n1,0,\n0,1,2,\n";
const std::string points = "3,\n0,0,0,1,0,0,0,1,0,\n";
// Every failing scene row ends with this line after its own error.
const std::string none = "No objects found";
// A PLY header's vertex and face elements and the body of one triangle.
const std::string plyTriangle = "element vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                                "element face 1\nproperty list uchar int vertex_indices\nend_header\n"
                                "0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";

// A number of a million digits, and how a message quotes it.
const std::string digits(1000000, '9');
// Messages quote a long word cut to 40 characters plus an ellipsis, so a million nines appear as
// 40 nines. The glTF row's URI shows 39 nines after its '/'.
const std::string quotedDigits = std::string(40, '9') + "\u2026";

INSTANTIATE_TEST_SUITE_P(
    Rows, HostileInput,
    ::testing::Values(
        HostileCase{"EmptyScene", {}, "", {none}, 1}, HostileCase{"EmptySqz", {"-c"}, "", {none}, 1},
        HostileCase{"EmptyPatches", {"-b"}, "", {"No bicubic patches found"}, 1},
        HostileCase{"BinaryGarbageAsScene", {}, binaryGarbage(), {none}, 1},
        HostileCase{"BinaryGarbageAsSqz", {"-c"}, binaryGarbage(), {none}, 1},
        HostileCase{"BinaryGarbageAsPatches", {"-b"}, binaryGarbage(), {"No bicubic patches found"}, 1},
        HostileCase{"NulBytesArePassedOver", {}, std::string("mesh{\0\0", 7) + triangle + "}", {foundOne}, 0},
        HostileCase{"NulBytesInSqz", {"-c"}, std::string("\0", 1) + record + std::string("\0", 1), {foundOne}, 0},
        HostileCase{"Utf16HidesEveryKeyword", {}, utf16("mesh{" + triangle + "}"), {none}, 1},
        HostileCase{"CrlfLinesCountOnce",
                    {},
                    crlf("mesh {\n triangle {\n <0,0,0>, <1,0,0> <0,1,0> }\n triangle { <0,0,0>, <1,0,0>, }\n}\n"),
                    {"Error at line 4: '<' expected ", none},
                    1},
        HostileCase{"CrlfSqz", {"-c"}, crlf(record), {foundOne}, 0},
        HostileCase{"CrlfSqzCut",
                    {"-c"},
                    crlf("\"SQZ1\",\n" + points + "1,0,\n0,1,"),
                    {"Error at line 5: the record is cut off by the end of the input", none},
                    1},
        HostileCase{"MillionDigitNumber",
                    {},
                    "mesh{triangle{<" + std::string(1000000, '7') + ",0,0>,<1,0,0>,<0,1,0>}}",
                    {"Invalid vector at line 1", none},
                    1},
        HostileCase{"OverflowingNumberInScene",
                    {},
                    "mesh{triangle{<1e999,0,0>,<1,0,0>,<0,1,0>}}",
                    {"Invalid vector at line 1", none},
                    1},
        HostileCase{"OverflowingNumberInSqz",
                    {"-c"},
                    "\"SQZ1\",\n3,\n1e999,0,0,1,0,0,0,1,0,\n1,0,\n0,1,2,\n",
                    {"Invalid vector at line 3", none},
                    1},
        HostileCase{"MillionNestedBraces", {}, "mesh{" + std::string(1000000, '{'), {"Missing '}'", none}, 1},
        HostileCase{"MillionNestedBracesInATriangle",
                    {},
                    "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>" + std::string(1000000, '{') + "}}",
                    {"Missing '}'", none},
                    1},
        HostileCase{"UnterminatedStringAfterAMesh",
                    {},
                    "mesh{" + triangle + "}\n\"never closed mesh{" + triangle,
                    {foundOne},
                    0},
        HostileCase{"UnterminatedStringInAMesh", {}, "mesh{" + triangle + "\"never closed}", {"Missing '}'", none}, 1},
        HostileCase{"UnterminatedMagicAfterARecord", {"-c"}, record + "\"SQZ1", {foundOne}, 0},
        HostileCase{
            "CutMeshBlock", {}, "mesh{" + triangle + " triangle{<0,0,0>,<1,", {"Invalid vector at line 1", none}, 1},
        HostileCase{"PointCountOfFourBillion",
                    {"-c"},
                    "\"SQZ1\",\n4000000000,\n0,0,0,\n",
                    {"Error at line 4: the record is cut off by the end of the input", none},
                    1},
        HostileCase{"TriangleCountOfFourBillion",
                    {"-c"},
                    "\"SQZ1\",\n" + points + "4000000000,0,\n0,1,2,\n",
                    {"Error at line 6: the record is cut off by the end of the input", none},
                    1},
        HostileCase{"PatchCountOfFourBillion",
                    {"-c"},
                    "\"SQZ2\",\n" + points + "4000000000,\n1,0.1,2,2,\n",
                    {"Error at line 6: the record is cut off by the end of the input", none},
                    1},
        HostileCase{
            "PointCountOfMinusOne", {"-c"}, "\"SQZ1\",\n-1,\n0,0,0,\n", {"Error at line 2: invalid count -1", none}, 1},
        HostileCase{"PatchCountOfMinusOne",
                    {"-c"},
                    "\"SQZ2\",\n" + points + "-1,\n",
                    {"Error at line 4: invalid count -1", none},
                    1},
        HostileCase{"CornerBeyondThePointBlock",
                    {"-c"},
                    "\"SQZ1\",\n" + points + "1,0,\n0,1,3,\n",
                    {"Error at line 5: point number 3 is not in the point block", none},
                    1},
        HostileCase{"NormalBeyondThePointBlock",
                    {"-c"},
                    "\"SQZ1\",\n" + points + "0,1,\n0,1,2,0,1,9,\n",
                    {"Error at line 5: point number 9 is not in the point block", none},
                    1},
        HostileCase{"StripPointBeyondThePointBlock",
                    {"-c"},
                    "\"SQZ3\",\n" + points + "1,0,\n1,2,4,\n",
                    {"Error at line 5: point number 4 is not in the point block", none},
                    1},
        HostileCase{"PatchPointBeyondThePointBlock",
                    {"-c"},
                    "\"SQZ2\",\n" + points + "1,\n1,0.1,2,2,\n0,1,2,0,1,2,0,1,2,0,1,2,0,1,2,16,\n",
                    {"Error at line 6: point number 16 is not in the point block", none},
                    1},
        HostileCase{"PatchPointNumberWithAZeroFraction",
                    {"-c"},
                    "\"SQZ2\",\n" + points + "1,\n1,0.1,2,2,\n0,1,2,0,1,2,0,1,2,0,1,2,0,1,2.0,0,\n",
                    {"Error at line 6: '2.0' is not an integer", none},
                    1},
        HostileCase{"PatchStepsWithAPoint",
                    {"-c"},
                    "\"SQZ2\",\n" + points + "1,\n1,0.1,2.5,2,\n0,1,2,0,1,2,0,1,2,0,1,2,0,1,2,0,\n",
                    {"Error at line 5: '2.5' is not an integer", none},
                    1},
        HostileCase{"PatchFlatnessWithLettersBehind",
                    {"-c"},
                    "\"SQZ2\",\n" + points + "1,\n1,1.5abc,2,2,\n0,1,2,0,1,2,0,1,2,0,1,2,0,1,2,0,\n",
                    {"Error at line 5: 'abc' is not a number", none},
                    1},
        HostileCase{"StripValueWithAnExponent",
                    {"-c"},
                    "\"SQZ3\",\n" + points + "1,0,\n1e3,1,2,\n",
                    {"Error at line 5: '1e3' is not an integer", none},
                    1},
        HostileCase{"CrLineEndsInObj",
                    {"--from=obj"},
                    "v 0 0 0\rv 1 0 0\r\nv 0 1 0\n\rf 1 2 4\r",
                    {"Error at line 5: vertex index 4 out of range", none},
                    1},
        HostileCase{"CrLineEndsInOff",
                    {"--from=off"},
                    "OFF\r3 1 0\r0 0 0\r1 0 0\r0 1 0\r3 0 1 3\r",
                    {"Error at line 6: vertex index out of range", none},
                    1},
        HostileCase{
            "CrLineEndsInPly",
            {"--from=ply"},
            "ply\rformat ascii 1.0\relement vertex 3\rproperty float x\rproperty float y\rproperty float z\r"
            "element face 1\rproperty list uchar int vertex_indices\rend_header\r0 0 0\r1 0 0\r0 1 0\r3 0 1 3\r",
            {"Error at line 13: vertex index out of range", none},
            1},
        HostileCase{"CrLineEndsInStl",
                    {"--from=stl"},
                    "solid s\rfacet normal 0 0 1\router loop\rvertex 0 0 0\rvertex 1 0 0\rvertex x 1 0\rendloop\r",
                    {"Error at line 6: number expected, found 'x'", none},
                    1},
        HostileCase{"LongNumberInObj",
                    {"--from=obj"},
                    "v " + digits + " 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n",
                    {"Error at line 1: number out of range: '" + quotedDigits + "'", none},
                    1},
        HostileCase{"LongCountInOff",
                    {"--from=off"},
                    "OFF\n" + digits + " 1 0\n",
                    {"Error at line 2: whole number expected, found '" + quotedDigits + "'", none},
                    1},
        HostileCase{"LongCountInPly",
                    {"--from=ply"},
                    "ply\nformat ascii 1.0\nelement vertex " + digits + "\n",
                    {"Error at line 3: whole number expected, found '" + quotedDigits + "'", none},
                    1},
        HostileCase{"LongNumberInStl",
                    {"--from=stl"},
                    "solid s\nfacet normal 0 0 1\nouter loop\nvertex " + digits + " 0 0\n",
                    {"Error at line 4: number out of range: '" + quotedDigits + "'", none},
                    1},
        HostileCase{"LongBufferUriInGltf",
                    {"--from=gltf"},
                    "{\"asset\":{\"version\":\"2.0\"},\"buffers\":[{\"byteLength\":3,\"uri\":\"/" + digits + "\"}]}",
                    {"Error in standard input: buffer URI '/" + std::string(39, '9') +
                         "\u2026' refused: a glTF file read from standard input may use data: URIs only",
                     none},
                    1},
        HostileCase{"PointNumberOfFourBillion",
                    {"-c"},
                    "\"SQZ1\",\n" + points + "1,0,\n0,1,4000000000,\n",
                    {"Error at line 5: point number 4000000000 is not in the point block", none},
                    1},
        HostileCase{"PlyElementWithoutPropertiesCountingForever",
                    {"--from=ply"},
                    "ply\nformat ascii 1.0\nelement nothing 9000000000000000000\n" + plyTriangle,
                    {"Found mesh with 1 triangles and 3 points."},
                    0},
        HostileCase{"PlyVertexElementNamedAgainWithFourBillion",
                    {"--from=ply"},
                    "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\n"
                    "element vertex 4000000000\nend_header\n",
                    {"Error at line 7: element named twice: 'vertex'", none},
                    1},
        HostileCase{"GltfNestedTwentyThousandDeep",
                    {"--from=gltf"},
                    "{\"asset\":{\"version\":\"2.0\"},\"extras\":" + std::string(20000, '[') + std::string(20000, ']') +
                        "}",
                    {"Error in standard input: the JSON nests deeper than 256 levels", none},
                    1},
        HostileCase{
            "GltfNegativeByteOffset",
            {"--from=gltf"},
            "{\"asset\":{\"version\":\"2.0\"},\"bufferViews\":[{\"buffer\":0,\"byteOffset\":-4,\"byteLength\":1}]}",
            {"Error in standard input: a byteOffset is negative", none},
            1},
        HostileCase{"GltfVersionOne",
                    {"--from=gltf"},
                    "{\"asset\":{\"version\":\"1.0\"},\"meshes\":{}}",
                    {"Error in standard input: glTF 1.0 is not supported; glTF 2.0 is", none},
                    1},
        HostileCase{"GlbHeaderCutOff",
                    {"--from=glb"},
                    std::string("glTF\2\0\0\0", 8),
                    {"Error in standard input: the GLB header is cut off: 8 of its 20 bytes are there", none},
                    1},
        HostileCase{"GlbJsonChunkCutOff",
                    {"--from=glb"},
                    std::string("glTF\2\0\0\0\100\0\0\0\40\0\0\0JSON{\"asset\"", 28),
                    {"Error in standard input: the JSON chunk is cut off: 8 of its 32 bytes are there", none},
                    1},
        HostileCase{"GlbVersionOne",
                    {"--from=glb"},
                    std::string("glTF\1\0\0\0\24\0\0\0\0\0\0\0\0\0\0\0", 20),
                    {"Error in standard input: glTF 1.0 is not supported; glTF 2.0 is", none},
                    1}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

} // namespace hostile_input_test
} // namespace trevla
