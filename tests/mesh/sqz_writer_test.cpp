/*
 * Checks the SQZ writer's output byte for byte: the record layout of flat and smooth triangles,
 * where lines break in the triangle list and in the point block, and the number formatting beneath
 * both. Whole records come from convertText on scene text. recordBody strips the header and point
 * block so that only the counts line and triangles are compared. formatReal and formatInteger are
 * checked against snprintf's %.12g and std::to_string on fixed edge values and many random ones.
 */
#include "mesh/mesh.h"
#include "sqz/number_format.h"
#include "sqz/point_block.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace trevla {
namespace sqz_writer_test {

using testing::CapturedMessages;
using testing::convertText;

// Two triangles sharing the edge from (1,0,0) to (0,1,0).
const std::string flatPair = "mesh { triangle{<0,0,0>,<1,0,0>,<0,1,0>} triangle{<1,0,0>,<1,1,0>,<0,1,0>} }";

TEST(CompressedWriter, TwoFlatTrianglesGiveTheFiveLineRecord) {
    CapturedMessages messages;
    auto result = convertText(flatPair);
    EXPECT_EQ(result.status, 0);
    // Points are numbered in sorted order, (0,0,0)=0, (0,1,0)=1, (1,0,0)=2 and (1,1,0)=3, so the
    // triangles become 0,2,1 and 2,3,1; the counts line says two flat and no smooth.
    EXPECT_EQ(result.output, "\"SQZ1\",\n4,\n0,0,0,0,1,0,1,0,0,1,1,0,\n2,0,\n0,2,1,2,3,1,\n");
    EXPECT_TRUE(messages.contains("Found mesh with 2 triangles and 4 points."));
}

TEST(CompressedWriter, SmoothTriangleNumbersCornersBeforeNormals) {
    CapturedMessages messages;
    auto result = convertText("mesh{smooth_triangle{<0,0,0>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1>}}");
    // The three corners become 0, 2 and 1, and the shared normal (0,0,1) becomes number 3, after
    // all corners; each corner's number is followed by its normal's.
    EXPECT_EQ(result.output, "\"SQZ1\",\n4,\n0,0,0,0,1,0,1,0,0,0,0,1,\n0,1,\n0,3,2,3,1,3,\n");
    EXPECT_TRUE(messages.contains("Found mesh with 1 smooth triangles and 4 points."));
}

// Triangle i of a strip along x: flat or smooth, corners (i,0,0), (i+1,0,0), (i,1,0).
std::string triangleAt(int i, bool smooth) {
    std::ostringstream entry;
    const char* normal = smooth ? "<0,0,1>" : "";
    entry << (smooth ? "smooth_triangle{" : "triangle{") << '<' << i << ",0,0>" << normal << '<' << i + 1 << ",0,0>"
          << normal << '<' << i << ",1,0>" << normal << '}';
    return entry.str();
}

// One letter per triangle: 's' makes triangle i smooth, and any other letter makes it flat.
std::string meshOf(const std::string& kinds) {
    std::string text = "mesh{";
    for (std::size_t i = 0; i < kinds.size(); ++i)
        text += triangleAt(static_cast<int>(i), kinds[i] == 's');
    return text + "}";
}

// The record from its counts line on: the header and point block skipped.
std::string recordBody(const std::string& record) {
    // Skips the magic line and reads the point count that starts the next line. It then skips the
    // count line and one line per four points, rounding up: 5 points take (5+3)/4 = 2 lines, and 0
    // points take none.
    std::size_t countStart = record.find('\n') + 1;
    std::size_t points = std::stoul(record.substr(countStart));
    std::size_t pos = record.find('\n', countStart) + 1;
    for (std::size_t line = 0; line < (points + 3) / 4; ++line)
        pos = record.find('\n', pos) + 1;
    return record.substr(pos);
}

TEST(CompressedWriter, LineBreaksFollowPositionsInTheTriangleList) {
    struct Case {
        std::string kinds;
        std::string tail; // the record from the counts line on
    };
    // Corners of triangle i are (i,0,0) = number i, (i+1,0,0), (i,1,0); the
    // pool orders points by x, then y: (0,0,0)=0, (0,1,0)=1, (1,0,0)=2, ...
    const Case cases[] = {
        {"ffff", "4,0,\n0,2,1,2,4,3,4,6,5,6,8,7,\n"},
        {"fffff", "5,0,\n0,2,1,2,4,3,4,6,5,6,8,7,\n8,10,9,\n"},
        {"ffss", "2,2,\n0,2,1,2,4,3,4,9,6,9,5,9,6,9,8,9,7,9,\n"},
        {"sfff", "3,1,\n2,4,3,4,6,5,6,8,7,\n0,9,2,9,1,9,"},
    };
    // Four triangles go on a line, and a break follows the triangle's position in the list, not
    // the order of writing. Flat triangles are written before smooth ones, and a break follows
    // positions 3, 7 and so on, and the last position. In "sfff" the smooth triangle at position 0
    // is written after the break that follows position 3, so the record ends without a line end.
    for (const Case& c : cases) {
        EXPECT_EQ(recordBody(convertText(meshOf(c.kinds)).output), c.tail) << c.kinds;
    }
}

TEST(CompressedWriter, EightAndNineTrianglesFillTwoAndThreeLines) {
    // Eight triangles end exactly at position 7 and fill two lines; a ninth starts a third.
    EXPECT_EQ(recordBody(convertText(meshOf("ffffffff")).output),
              "8,0,\n0,2,1,2,4,3,4,6,5,6,8,7,\n8,10,9,10,12,11,12,14,13,14,16,15,\n");
    EXPECT_EQ(recordBody(convertText(meshOf("fffffffff")).output),
              "9,0,\n0,2,1,2,4,3,4,6,5,6,8,7,\n8,10,9,10,12,11,12,14,13,14,16,15,\n16,18,17,\n");
}

TEST(PointBlock, FourPointsToALine) {
    struct Case {
        unsigned points;
        std::string block;
    };
    const Case cases[] = {
        {0, "0,\n"},
        {5, "5,\n0,0,0,1,0,0,2,0,0,3,0,0,\n4,0,0,\n"},
        {8, "8,\n0,0,0,1,0,0,2,0,0,3,0,0,\n4,0,0,5,0,0,6,0,0,7,0,0,\n"},
    };
    // A count line, then four points per line with a partial last line; no points leave only
    // "0,\n".
    for (const Case& c : cases) {
        Mesh mesh(false);
        for (unsigned i = 0; i < c.points; ++i)
            mesh.addPoint(Point{double(i), 0, 0}, 0);
        mesh.sortPoints();
        std::ostringstream out;
        writePoints(out, mesh, nullptr, -1);
        EXPECT_EQ(out.str(), c.block) << c.points;
    }
}

TEST(PointBlock, DecorationWrapsEachPointOfOneSet) {
    Mesh mesh(false);
    mesh.addPoint(Point{1, 2, 3}, 0);
    mesh.addPoint(Point{0, 1, 0}, 1);
    mesh.addPoint(Point{0, 0, 1}, 1);
    mesh.sortPoints();
    std::ostringstream out;
    // Only the two points of set 1 are written, in sorted order, each wrapped in the two
    // characters given, with no comma between or after them; the count line gives the set's size.
    writePoints(out, mesh, "<>", 1);
    EXPECT_EQ(out.str(), "2,\n<0,0,1><0,1,0>\n");
}

TEST(NumberFormat, RealsAreWrittenAsTwelveSignificantDigits) {
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"},
        {100, "100"},
        {1.0 / 3, "0.333333333333"},
        {2000.0 / 3, "666.666666667"},
        {0.00001, "1e-05"},
        {1e12, "1e+12"},
        {-0.0, "-0"},
        {2.5, "2.5"},
        {123456789012345.0, "1.23456789012e+14"},
        {0.0001, "0.0001"},
        {123456789012.0, "123456789012"},
        {727764000000.0, "727764000000"},
        {987654321.0, "987654321"},
        {327063000.0, "327063000"},
    };
    // formatReal fills a buffer of numberRoom characters and returns the length. Values keep
    // twelve significant digits and switch to exponent form below 1e-4 and from 1e12, as 0.00001
    // and 1e12 show.
    for (auto [value, text] : cases) {
        char buffer[numberRoom];
        EXPECT_EQ(std::string(buffer, formatReal(buffer, value)), text);
    }
}

// Against C's own %.12g: values across every exponent (random bits), short
// decimals such as files hold, and the edges of %g's two forms and of the
// 12 digits.
TEST(NumberFormat, RealsAreWhatPrintfWrites) {
    std::vector<double> values = {0.0,          -0.0,        1e-5,         9.99999999999e-5, 0.0001,
                                  99999999999.9, 999999999999, 999999999999.5, 1e11,           1e12,
                                  123456789012.5, 5e-324,     1.7976931348623157e308, 2.2250738585072014e-308,
                                  0.1 + 0.2,    1.0 / 3,     -2.5e-7,      4.99999999999949996e-5};
    // A fixed seed keeps the values the same on every run.
    std::mt19937_64 random(12);
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double value;
        // Reinterprets 64 random bits as a double so every exponent is reached; infinities and
        // NaNs are left out.
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            values.push_back(value);
        // A decimal of up to 14 digits, scaled by 10^-20 to 10^20, like the values files hold.
        const double digits = static_cast<double>(random() % 100000000000000ull) / std::pow(10.0, random() % 15);
        values.push_back(digits * std::pow(10.0, static_cast<int>(random() % 41) - 20));
        // Twelve digits and a half, and its neighbours: the ties of the rounding.
        const double tie = (static_cast<double>(random() % 900000000000ull + 100000000000ull) + 0.5) *
                           std::pow(10.0, static_cast<int>(random() % 27) - 22);
        values.insert(values.end(), {tie, std::nextafter(tie, 0.0), std::nextafter(tie, 1e300)});
    }
    for (double value : values) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.12g", value);
        char buffer[numberRoom];
        // std::hexfloat shows the failing value exactly.
        ASSERT_EQ(std::string(buffer, formatReal(buffer, value)), expected) << std::hexfloat << value;
    }
}

// Indices, counts and the edges of the digit counts and of 32 and 64 bits.
TEST(NumberFormat, IntegersAreWhatToStringWrites) {
    std::vector<std::int64_t> values = {0, 1, -1, 9, 10, 99, 100, 4294967295, 4294967296, 999999999999999999,
                                        std::numeric_limits<std::int64_t>::max(),
                                        std::numeric_limits<std::int64_t>::min()};
    std::mt19937_64 random(7);
    for (int i = 0; i < 10000; ++i)
        values.push_back(static_cast<std::int64_t>(random() >> (random() % 64)) * (i % 2 ? 1 : -1));
    for (std::int64_t value : values) {
        char buffer[numberRoom];
        ASSERT_EQ(std::string(buffer, formatInteger(buffer, value)), std::to_string(value));
    }
}

} // namespace
} // namespace trevla
