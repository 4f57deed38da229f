/*
 * Feeds SQZ text through the reader and checks the meshes, message lines and errors it produces.
 * readSqz parses a string into a Union with the "sqz" input format. numbersOf turns each triangle
 * back into point numbers, because pointBlock puts point i at x = i. convertText runs a whole
 * conversion with command-line options and returns its status and output. Two SQZ forms appear:
 * SQZ1 lists triangles as 0-based tuples, and SQZ3 lists them as 1-based strips broken by 0.
 */
#include "core/settings.h"
#include "engine/options.h"
#include "mesh/mesh.h"
#include "scene/union.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trevla {
namespace sqz_reader_test {

using testing::setSize;

using testing::CapturedMessages;
using testing::convertText;

// A point block of n distinct points, point i at (i, 0, 0).
std::string pointBlock(unsigned n) {
    // The count line comes first, then all n points on one line; for n = 3 the text is
    // "3,\n0,0,0,1,0,0,2,0,0,\n".
    std::string text = std::to_string(n) + ",\n";
    for (unsigned i = 0; i < n; ++i)
        text += std::to_string(i) + ",0,0,";
    return text + "\n";
}

// Reads SQZ text into a Union.
std::unique_ptr<Union> readSqz(const std::string& text) {
    std::istringstream in(text);
    InputSource source{in, 1, {}, {}};
    auto scene = std::make_unique<Union>();
    // findInputFormat picks the "sqz" entry from the format table; each record read becomes one
    // entry of scene->objects.
    scene->read(source, *findInputFormat(inputFormats(), "sqz"));
    return scene;
}

// The triangles of a mesh as block point numbers (the x of each point):
// corners, then the normals of smooth triangles.
std::vector<std::vector<int>> numbersOf(const Mesh& mesh) {
    std::vector<std::vector<int>> result;
    for (const Mesh::Triangle& t : mesh.triangles) {
        std::vector<int> numbers;
        for (std::uint32_t p : t.points)
            numbers.push_back(static_cast<int>(mesh.points[p].x));
        // Flat triangles give three numbers and smooth ones six: the corners first, then each
        // corner's normal in the same order.
        if (t.smooth())
            for (std::uint32_t p : t.normals)
                numbers.push_back(static_cast<int>(mesh.points[p].x));
        result.push_back(numbers);
    }
    return result;
}

struct DecodeCase {
    std::string magic;
    std::string counts;
    std::string stream;
    // The expected triangles, each written as numbersOf returns it.
    std::vector<std::vector<int>> triangles; // 0-based block numbers
};

TEST(CompressedReader, DecodesTuplesAndStrips) {
    // In SQZ1 the counts "2,1," ask for two flat tuples and one smooth one, and a smooth tuple
    // interleaves corner and normal, so 4,5,6,7,8,9 gives corners 4,6,8 with normals 5,7,9. In
    // SQZ3, after 1,2,3 the value 4 makes (2,1,3), with the shared edge reversed, and 5 then makes
    // (2,3,4). A smooth strip opens with three corners and then three normals, and each further
    // step adds one corner and its normal. Leading and repeated 0s are skipped.
    const DecodeCase cases[] = {
        {"SQZ1", "2,1,", "0,2,1,2,3,1,4,5,6,7,8,9,", {{0, 2, 1}, {2, 3, 1}, {4, 6, 8, 5, 7, 9}}},
        {"SQZ3", "2,0,", "1,2,3,4,", {{0, 1, 2}, {2, 1, 3}}},
        {"SQZ3", "3,0,", "1,2,3,4,5,", {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}}},
        {"SQZ3", "2,0,", "1,2,3,0,4,5,6,", {{0, 1, 2}, {3, 4, 5}}},
        {"SQZ3", "1,1,", "1,2,3,0,4,5,6,7,8,9,", {{0, 1, 2}, {3, 4, 5, 6, 7, 8}}},
        {"SQZ3", "0,2,", "1,2,3,7,8,9,4,10,", {{0, 1, 2, 6, 7, 8}, {2, 1, 3, 8, 7, 9}}},
        {"SQZ3", "0,3,", "1,2,3,7,8,9,4,10,5,10,", {{0, 1, 2, 6, 7, 8}, {2, 1, 3, 8, 7, 9}, {2, 3, 4, 8, 9, 9}}},
        {"SQZ3", "2,0,", "0,1,2,3,0,0,2,3,4,", {{0, 1, 2}, {1, 2, 3}}},
    };
    for (const DecodeCase& c : cases) {
        CapturedMessages messages;
        // Each record is the quoted magic, a ten-point block, the flat and smooth triangle counts,
        // and then the triangle stream.
        auto scene = readSqz("\"" + c.magic + "\",\n" + pointBlock(10) + c.counts + "\n" + c.stream);
        ASSERT_EQ(scene->objects.size(), 1u) << c.stream;
        EXPECT_EQ(numbersOf(static_cast<Mesh&>(*scene->objects[0])), c.triangles) << c.stream;
    }
}

// Values written plainly are read in place from the input; the same values
// written with blanks before commas, CR line ends, a '+' in an exponent or
// blanks between coordinates go through the tokenizer. Both must give the
// same points (signs of zeros included), the same triangles and lines.
TEST(CompressedReader, PlainAndTokenizedValuesReadAlike) {
    // The four points, in the order given, are (0,0,0), (1.5,-0.002,0), (-0.5,100,3) and (0,1,-0);
    // the counts ask for one flat and one smooth triangle.
    const std::string plain = "\"SQZ1\",\n4,\n0,0,0,1.5,-2e-3,0,-.5,1e2,3,0,1,-0,\n1,1,\n0,1,2,3,2,1,0,3,1,2,\n";
    const std::string tokenized =
        "\"SQZ1\" ,\r\n4 ,\r\n0 0 0 ,1.5 ,-2e-3,0,-.5,1E+2,3,0,1,-0 ,\r\n1,1 ,\r0 ,1,2 ,3,2,1,0, 3,1,2,\n";
    CapturedMessages plainMessages;
    auto plainScene = readSqz(plain);
    CapturedMessages tokenizedMessages;
    auto tokenizedScene = readSqz(tokenized);
    ASSERT_EQ(plainScene->objects.size(), 1u);
    ASSERT_EQ(tokenizedScene->objects.size(), 1u);
    const Mesh& a = static_cast<Mesh&>(*plainScene->objects[0]);
    const Mesh& b = static_cast<Mesh&>(*tokenizedScene->objects[0]);
    ASSERT_EQ(a.pointCount(), 4u);
    ASSERT_EQ(b.pointCount(), a.pointCount());
    for (std::uint32_t n = 0; n < a.pointCount(); ++n) {
        const Point& p = a.points[n];
        const Point& q = b.points[n];
        EXPECT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << n;
        // -0 equals 0 under ==, so the sign of z is compared separately; point 2 is the one given
        // as (0,1,-0).
        EXPECT_EQ(std::signbit(p.z), std::signbit(q.z)) << n;
    }
    // The mesh sorts its points by x and then y. The point given second, with x = 1.5, therefore
    // becomes number 3, and the one with x = -0.5 becomes number 0, which gives these y values.
    EXPECT_EQ(a.points[3].y, -0.002);
    EXPECT_EQ(a.points[0].y, 100.0);
    ASSERT_EQ(a.triangles.size(), 2u);
    ASSERT_EQ(b.triangles.size(), 2u);
    for (std::size_t t = 0; t < 2; ++t) {
        EXPECT_EQ(a.triangles[t].points, b.triangles[t].points) << t;
        EXPECT_EQ(a.triangles[t].normals, b.triangles[t].normals) << t;
    }
    // Both forms must also report the same messages.
    EXPECT_EQ(plainMessages.lines, tokenizedMessages.lines);
}

TEST(CompressedReader, RecordsOnOneLineWithBlanksAndSeveralRecords) {
    CapturedMessages messages;
    // Junk, a non-magic string and a stray number come before the first record, whose values are
    // split by blanks and a tab. The SQZ3 record that follows has no line ends at all.
    auto scene = readSqz("junk \"other\", 7, \"SQZ1\" , 3 , 0 0 0 , 1\n0\t0, 0,1,0,\n1,0,0,1,2,\n"
                         "\"SQZ3\",3,0,0,0,1,0,0,0,1,0,1,0,1,2,3,");
    ASSERT_EQ(scene->objects.size(), 2u);
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Found mesh with 1 triangles and 3 points.",
                                                        "Found mesh with 1 triangles and 3 points."}));
}

TEST(CompressedReader, NormalsStayInTheCornerSetUnlessSeparated) {
    // One smooth triangle with corners 0, 3 and 2; each corner has point 1, (0,0,1), as its
    // normal.
    const std::string record = "\"SQZ1\",\n4,\n0,0,0,0,0,1,0,1,0,1,0,0,\n0,1,\n0,1,3,1,2,1,\n";
    // With -c the input is read as SQZ, and the record written back must equal the input byte for
    // byte.
    auto plain = convertText(record, {"-c"});
    EXPECT_EQ(plain.output, record);
    CapturedMessages messages;
    auto scene = readSqz(record);
    const Mesh& kept = static_cast<Mesh&>(*scene->objects[0]);
    // Without further options the normal stays among the corners: all four points are in set 0 and
    // set 1 is empty.
    EXPECT_EQ(setSize(kept, 0), 4u);
    EXPECT_EQ(setSize(kept, 1), 0u);

    for (const auto& options : {std::vector<std::string>{"-n"}, std::vector<std::string>{"-o"}}) {
        std::vector<std::string> args{"trevla"};
        args.insert(args.end(), options.begin(), options.end());
        std::istream* ignored = nullptr;
        // The parsed options take effect for the readSqz that follows; with -n or -o the normal
        // moves to set 1.
        parseOptions(args, ignored);
        auto separated = readSqz(record);
        const Mesh& mesh = static_cast<Mesh&>(*separated->objects[0]);
        EXPECT_EQ(setSize(mesh, 0), 3u);
        EXPECT_EQ(setSize(mesh, 1), 1u);
        // The triangle's normal now refers to the first point of set 1.
        EXPECT_EQ(mesh.triangles[0].normals[0], mesh.setBegin(1));
        // The limits reach only z = 0, where all corners lie, so the normal (0,0,1) does not count
        // toward them.
        EXPECT_EQ(mesh.limits.max.z, 0.0);
    }
}

TEST(CompressedReader, ANormalThatIsAlsoACornerEndsOnceInEachSet) {
    CapturedMessages messages;
    // Corners 0, 1 and 2, with point 0, the origin, as the normal of every corner.
    const std::string record = "\"SQZ1\",\n3,\n0,0,0,1,0,0,0,1,0,\n0,1,\n0,0,1,0,2,0,\n";
    auto result = convertText(record, {"-c", "-p"});
    // With -p the mesh is written as scene text, and the normal <0,0,0> follows each corner.
    EXPECT_EQ(result.output, "mesh{\n smooth_triangle{<0,0,0><0,0,0><1,0,0><0,0,0><0,1,0><0,0,0>}\n}\n");
    // With this transformation set, the origin is stored twice, as a corner in set 0 and as a
    // normal in set 1, which gives four points from a block of three.
    settings.transformations = {"-s1"};
    auto scene = readSqz(record);
    const Mesh& mesh = static_cast<Mesh&>(*scene->objects[0]);
    EXPECT_EQ(setSize(mesh, 0), 3u);
    EXPECT_EQ(setSize(mesh, 1), 1u);
    EXPECT_EQ(mesh.pointCount(), 4u);
    // The normal refers to the set 1 copy, not to the corner at the same place.
    EXPECT_NE(mesh.triangles[0].normals[0], mesh.triangles[0].points[0]);
    EXPECT_EQ(messages.lines.back(), "Found mesh with 1 smooth triangles and 4 points.");
}

TEST(CompressedReader, EmptyRecordIsKeptAndWrittenBack) {
    CapturedMessages messages;
    // A record with no points and no triangles still counts as an object: the run succeeds and
    // writes the record back unchanged.
    auto result = convertText("\"SQZ1\",\n0,\n0,0,\n", {"-c"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "\"SQZ1\",\n0,\n0,0,\n");
    EXPECT_EQ(messages.lines, std::vector<std::string>{"Empty mesh block found"});
    // Written as scene text, the empty mesh gives no output.
    EXPECT_EQ(convertText("\"SQZ1\",\n0,\n0,0,\n", {"-c", "-p"}).output, "");
}

struct BadCase {
    std::string name;
    std::string text;
    std::string message;
};

// Lets gtest name a failing parameter by its name instead of dumping its bytes.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.name;
}

class BadRecords : public ::testing::TestWithParam<BadCase> {};

// A good record comes first: it is read, but the run fails and writes nothing.
TEST_P(BadRecords, AreReportedAndEndTheReading) {
    const BadCase& c = GetParam();
    CapturedMessages messages;
    const std::string good = "\"SQZ1\",\n3,\n0,0,0,0,1,0,1,0,0,\n1,0,\n0,2,1,\n";
    auto result = convertText(good + c.text, {"-c"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(messages.lines.front(), "Found mesh with 1 triangles and 3 points.");
    ASSERT_FALSE(messages.lines.empty());
    EXPECT_EQ(messages.lines.back(), c.message);
}

// 4294967296 is 2^32, so a point number that would wrap in 32 bits is refused, and the counts
// 4294967295 and 1 are refused by their sum. A count larger than the input can satisfy is reported
// at the line where the input ends. A hex or nan value is reported by its unreadable rest. An
// overlong number is quoted to 40 digits and an ellipsis, and a bare CR also ends a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadRecords,
    ::testing::Values(BadCase{"PointNumberBeyondTheBlock", "\"SQZ1\",\n3,\n0,0,0,1,0,0,0,1,0,\n1,0,\n0,1,3,\n",
                              "Error at line 10: point number 3 is not in the point block"},
                      BadCase{"NegativePointNumber", "\"SQZ1\",\n3,\n0,0,0,1,0,0,0,1,0,\n1,0,\n0,-1,2,\n",
                              "Error at line 10: point number -1 is not in the point block"},
                      BadCase{"PointNumberThatWouldWrap", "\"SQZ1\",\n3,\n0,0,0,1,0,0,0,1,0,\n1,0,\n4294967296,1,2,\n",
                              "Error at line 10: point number 4294967296 is not in the point block"},
                      BadCase{"NumberBeyond64Bits",
                              "\"SQZ1\",\n3,\n0,0,0,1,0,0,0,1,0,\n1,0,\n99999999999999999999,1,2,\n",
                              "Error at line 10: number out of range: 99999999999999999999"},
                      BadCase{"StripPointNumberBeyondTheBlock", "\"SQZ3\",\n3,\n0,0,0,1,0,0,0,1,0,\n1,0,\n1,2,4,\n",
                              "Error at line 10: point number 4 is not in the point block"},
                      BadCase{"StripBreakInsideTheFirstTriangle", "\"SQZ3\",\n3,\n0,0,0,1,0,0,0,1,0,\n1,0,\n1,0,3,\n",
                              "Error at line 10: strip break where a point number is expected"},
                      BadCase{"StripBreakInANormalsPlace",
                              "\"SQZ3\",\n3,\n0,0,0,1,0,0,0,1,0,\n0,2,\n1,2,3,1,1,1,2,0,\n",
                              "Error at line 10: strip break where a point number is expected"},
                      BadCase{"NegativeCount", "\"SQZ1\",\n-1,\n", "Error at line 7: invalid count -1"},
                      BadCase{"CountTheFileCannotSatisfy", "\"SQZ1\",\n4000000000,\n0,0,0,1,1,1,",
                              "Error at line 8: the record is cut off by the end of the input"},
                      BadCase{"TriangleCountsBeyond32Bits", "\"SQZ1\",\n0,\n4294967295,1,\n",
                              "Error at line 8: invalid count 4294967296"},
                      BadCase{"UnreadableCoordinates", "\"SQZ1\",\n2,\n0,0,0,\n,,,\n", "Invalid vector at line 9"},
                      BadCase{"MissingComma", "\"SQZ1\",\n2,\n0,0,0\n1,1,1,\n", "Error at line 9: ',' expected "},
                      BadCase{"HeaderWithoutComma", "\"SQZ1\"\n3,\n0,0,0,1,0,0,0,1,0,\n1,0,\n0,1,2,\n",
                              "Error at line 6: ',' expected "},
                      BadCase{"PatchHeaderWithoutComma", "\n\"SQZ2\" 0,\n0,\n", "Error at line 7: ',' expected "},
                      BadCase{"CutOffInTheTriangles", "\"SQZ1\",\n3,\n0,0,0,1,0,0,0,1,0,\n2,0,\n0,1,2,0,1",
                              "Error at line 10: the record is cut off by the end of the input"},
                      BadCase{"HexadecimalCoordinate", "\"SQZ1\",\n3,\n0x10,0,0,1,0,0,0,1,0,\n1,0,\n0,1,2,\n",
                              "Error at line 8: 'x10' is not a number"},
                      BadCase{"LettersAfterACoordinate", "\"SQZ1\",\n3,\n0,0,0,1.5abc,0,0,0,1,0,\n1,0,\n0,1,2,\n",
                              "Error at line 8: 'abc' is not a number"},
                      BadCase{"NanCoordinate", "\"SQZ1\",\n3,\n0,0,0,1,nan,0,0,1,0,\n1,0,\n0,1,2,\n",
                              "Error at line 8: 'nan' is not a number"},
                      BadCase{"HexadecimalCount", "\"SQZ1\",\n0x3,\n", "Error at line 7: 'x3' is not a number"},
                      BadCase{"PointNumberWithAPoint", "\"SQZ1\",\n3,\n0,0,0,1,0,0,0,1,0,\n1,0,\n0,1,2.5,\n",
                              "Error at line 10: '2.5' is not an integer"},
                      BadCase{"CountWithAZeroFraction", "\"SQZ1\",\n3,\n0,0,0,1,0,0,0,1,0,\n1.0,0,\n0,1,2,\n",
                              "Error at line 9: '1.0' is not an integer"},
                      BadCase{"CountWithATrailingPoint", "\"SQZ1\",\n3.,\n", "Error at line 7: '3.' is not an integer"},
                      BadCase{"CountWithAnExponent", "\"SQZ1\",\n1e3,\n", "Error at line 7: '1e3' is not an integer"},
                      BadCase{"StripValueWithAPoint", "\"SQZ3\",\n3,\n0,0,0,1,0,0,0,1,0,\n1,0,\n1,2,3.0,\n",
                              "Error at line 10: '3.0' is not an integer"},
                      BadCase{"OverlongNumberIsQuotedShort", "\"SQZ1\",\n" + std::string(100000, '9') + ",\n",
                              "Error at line 7: number out of range: " + std::string(40, '9') + "\u2026"},
                      BadCase{"CarriageReturnLineEnds", "\"SQZ1\",\r3,\r0,0,0,1,0,0,0,1,0,\r1,0,\r0,1,2.5,\r",
                              "Error at line 10: '2.5' is not an integer"}),
    [](const auto& info) { return info.param.name; });

// The comma after the magic is required; the fault is on the header's line,
// not on the line of the token read to find it missing.
TEST(CompressedReader, HeaderWithoutCommaIsReportedOnItsLine) {
    CapturedMessages messages;
    auto result = convertText("\"SQZ1\"\n3,\n0,0,0,1,0,0,0,1,0,\n1,0,\n0,1,2,\n", {"-c"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Error at line 1: ',' expected ", "No objects found"}));
}

// Quoted strings that are no magic, with or without a comma, and stray
// tokens between records are passed over without losing a token of the
// record that follows.
TEST(CompressedReader, StringsBetweenRecordsArePassedOver) {
    const std::string record = "\"SQZ1\",\n3,\n0,0,0,0,1,0,1,0,0,\n1,0,\n0,2,1,\n";
    // The note string, "SQZ9" with its comma and 7, and the trailing "tail" are all passed over,
    // so only the SQZ1 record is written.
    auto result = convertText("\"note\" \"SQZ9\",7," + record + "\"tail\"", {"-c"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, record);
}

TEST(CompressedReader, WordsBetweenRecordsArePassedOver) {
    CapturedMessages messages;
    const std::string record = "\"SQZ1\",\n3,\n0,0,0,0,1,0,1,0,0,\n1,0,\n0,2,1,\n";
    // Between records, 0x10, nan, a string and braces are skipped, although inside a record 0x10
    // and nan are errors; with -q no messages appear at all.
    auto result = convertText(record + "0x10 nan \"note\", { } " + record, {"-c", "-q"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, record + record);
    EXPECT_TRUE(messages.lines.empty());
}

TEST(CompressedReader, InputWithoutRecords) {
    CapturedMessages messages;
    // Scene text given with -c is recognised, and the run fails with a hint.
    EXPECT_EQ(convertText("mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}", {"-c"}).status, 1);
    EXPECT_EQ(messages.lines,
              (std::vector<std::string>{"The file holds scene text, not SQZ: leave out -c.", "No objects found"}));
}

// SQZ holds flat triangles as the text did; --smooth gives them the same
// normals whichever form they were read from, with -e too.
TEST(SqzSmoothing, GivesTheNormalsOfTheSameTrianglesReadAsText) {
    testing::TempDir dir;
    // Two squares, each made of two triangles, meeting at an angle along the edge from (0,1,0) to
    // (1,1,0).
    const std::string obj = dir.write("roof.obj", "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0.5 2 0.5\nv 1 2 0.5\n"
                                                  "f 1 2 3\nf 1 3 4\nf 4 3 6\nf 4 6 5\n");
    const std::string sqz = dir.path("roof.sqz");
    testing::CapturedMessages messages;
    // Converting to the .sqz path writes the OBJ mesh as an SQZ file.
    ASSERT_EQ(testing::run({"-q", obj, sqz}).status, 0);
    const testing::RunResult fromText = testing::run({"-q", "-p", "--smooth", obj});
    // The shared edge is bent, so --smooth must produce smooth triangles for the comparison to
    // mean anything.
    EXPECT_NE(fromText.output.find("smooth_triangle"), std::string::npos);
    EXPECT_EQ(testing::run({"-q", "-c", "-p", "--smooth", sqz}).output, fromText.output);
    // Adding -e0.01 must leave the smoothed result unchanged.
    EXPECT_EQ(testing::run({"-q", "-c", "-e0.01", "-p", "--smooth", sqz}).output, fromText.output);
}

} // namespace sqz_reader_test
} // namespace trevla
