/*
 * Checks the strip builder that turns a mesh's triangles into SQZ3 strips. referenceStrips is a
 * slow direct search that defines the expected stream, and mesh.strips() must match it on random
 * meshes. continuesStrip is checked on its own for each corner order. The written records, their
 * line breaks and a read-back are checked through convertText with -x, and the read-back compares
 * triangle sets in a form that ignores corner rotation, reversal and triangle order.
 */
#include "mesh/mesh.h"
#include "mesh/strip_builder.h"
#include "sqz/point_block.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <list>
#include <random>

namespace trevla {
namespace strip_builder_test {

using testing::CapturedMessages;
using testing::convertText;

// The strips as the plain description builds them: every step searches the
// remaining triangles from the front of the list.
std::vector<std::uint32_t> referenceStrips(const Mesh& mesh) {
    std::vector<std::uint32_t> out;
    // Flat triangles are stripped first, then smooth ones; a 0 separates strips and never leads
    // the stream, and all point numbers are 1-based.
    for (bool smooth : {false, true}) {
        std::list<Mesh::Triangle> remaining;
        for (const Mesh::Triangle& t : mesh.triangles)
            if (t.smooth() == smooth)
                remaining.push_back(t);
        while (!remaining.empty()) {
            if (!out.empty())
                out.push_back(0);
            const Mesh::Triangle first = remaining.front();
            remaining.pop_front();
            for (std::uint32_t p : first.points)
                out.push_back(p + 1);
            if (smooth)
                for (std::uint32_t p : first.normals)
                    out.push_back(p + 1);
            // The strip's open edge is the last two corners written, together with their normals
            // in a smooth strip.
            std::uint32_t d = first.points[1], e = first.points[2];
            std::uint32_t nd = smooth ? first.normals[1] : 0, ne = smooth ? first.normals[2] : 0;
            for (bool found = true; found;) {
                found = false;
                for (auto it = remaining.begin(); it != remaining.end(); ++it) {
                    const Mesh::Triangle& b = *it;
                    std::uint32_t c[3] = {b.points[0], b.points[1], b.points[2]};
                    int di = -1, ei = -1, ci = -1;
                    // All six orderings are tried, so the shared edge may appear either way round
                    // in the next triangle. When several match, as in a triangle with a repeated
                    // corner, the last match in the table is used.
                    const int cases[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
                    for (const auto& k : cases)
                        if (c[k[0]] == d && c[k[1]] == e)
                            di = k[0], ei = k[1], ci = k[2];
                    if (ci < 0)
                        continue;
                    // A smooth triangle continues the strip only if its normals at the shared
                    // corners equal the edge's normals.
                    if (smooth && (b.normals[di] != nd || b.normals[ei] != ne))
                        continue;
                    // Only the third corner is written, plus its normal when smooth; the edge then
                    // slides onto the last two corners.
                    out.push_back(c[ci] + 1);
                    if (smooth)
                        out.push_back(b.normals[ci] + 1);
                    d = e, e = c[ci];
                    if (smooth)
                        nd = ne, ne = b.normals[ci];
                    remaining.erase(it);
                    found = true;
                    // Breaking restarts the search from the front of the list, which decides which
                    // candidate wins.
                    break;
                }
            }
        }
    }
    return out;
}

// A mesh of random triangles over few corner points and few normals, so
// that edges repeat and triangles degenerate.
std::unique_ptr<Mesh> randomMesh(std::mt19937& random, int triangles, int corners, int normals) {
    ObjectList objects;
    MeshBuilder builder(objects);
    builder.start();
    // Corners lie on the x axis at 0 to corners-1 and normals are (0,0,k), so with few of each,
    // triangles share edges and often repeat a corner; one triangle in three is smooth.
    std::uniform_int_distribution<int> corner(0, corners - 1), normal(0, normals - 1), kind(0, 2);
    for (int i = 0; i < triangles; ++i) {
        bool smooth = kind(random) == 0;
        Vector vectors[6];
        for (unsigned k = 0; k < 3; ++k) {
            // Smooth triangles take corner and normal interleaved; flat ones take just three
            // corners.
            vectors[smooth ? 2 * k : k] = {double(corner(random)), 0, 0};
            if (smooth)
                vectors[2 * k + 1] = {0, 0, double(normal(random))};
        }
        builder.takeTriangle(vectors, smooth);
    }
    CapturedMessages messages;
    // finish puts the built mesh into objects, and its report goes to the captured messages.
    builder.finish(MeshBuilder::Origin::SqzRecord);
    return testing::takeFirstMesh(objects);
}

TEST(StripBuilder, GivesTheStreamOfTheDirectSearchOnRandomMeshes) {
    std::mt19937 random(12345);
    for (int round = 0; round < 400; ++round) {
        // Over 400 rounds the sizes cycle through 1 to 60 triangles, 2 to 8 corners and 1 to 3
        // normals.
        auto made = randomMesh(random, 1 + round % 60, 2 + round % 7, 1 + round % 3);
        Mesh& mesh = *made;
        ASSERT_EQ(mesh.strips(), referenceStrips(mesh)) << "round " << round;
    }
}

TEST(StripBuilder, ContinuationCasesAndNormals) {
    // The triangle's normals, one per corner in order.
    const std::uint32_t normals[3] = {7, 8, 9};
    struct Case {
        std::uint32_t corners[3];
        StripEdge edge;
        bool continues;
        std::uint32_t corner, normal;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 7, 8}, true, 3, 9},  {{1, 3, 2}, {1, 2, 7, 9}, true, 3, 8},
        {{3, 1, 2}, {1, 2, 8, 9}, true, 3, 7},  {{2, 1, 3}, {1, 2, 8, 7}, true, 3, 9},
        {{2, 3, 1}, {1, 2, 9, 7}, true, 3, 8},  {{3, 2, 1}, {1, 2, 9, 8}, true, 3, 7},
        {{1, 2, 3}, {1, 2, 7, 9}, false, 0, 0}, {{1, 1, 2}, {1, 1, 8, 7}, true, 2, 9},
        {{4, 5, 6}, {1, 2, 7, 8}, false, 0, 0},
    };
    // An edge lists its two corners, then their normals. {1,3,2} against (1,2,7,9) continues with
    // corner 3 and normal 8, because corner 2 there has normal 9. {1,2,3} against (1,2,7,9) stops,
    // because corner 2's normal is 8. In {1,1,2} the repeated corner is told apart by normal: 8
    // picks the second 1 and 7 the first, which leaves corner 2 with normal 9.
    for (const Case& c : cases) {
        StripStep step;
        EXPECT_EQ(continuesStrip(c.corners, normals, c.edge, step), c.continues) << c.corners[0] << c.corners[1];
        if (c.continues) {
            EXPECT_EQ(step.corner, c.corner);
            EXPECT_EQ(step.normal, c.normal);
        }
    }
}

struct StreamCase {
    std::string name;
    std::string scene;
    std::string output;
};

void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.name;
}

class StripStreams : public ::testing::TestWithParam<StreamCase> {};

TEST_P(StripStreams, WriteTheRecord) {
    CapturedMessages messages;
    // -x writes strips (SQZ3) in place of tuples.
    auto result = convertText(GetParam().scene, {"-x"});
    EXPECT_EQ(result.output, GetParam().output);
    EXPECT_TRUE(messages.contains("Calculating extra compression..."));
}

const std::string smoothA = "smooth_triangle{<0,0,0>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1>}";

// In the first case the triangles are 1,3,2 and 3,4,2 in 1-based numbers, so the open edge 3,2 is
// shared and only 4 is added. In the fan, 4,1,2 leaves the edge 1,2, which 4,2,3 lacks, so a new
// strip starts even though the edge 4,2 is shared. A normal that differs at a shared corner also
// starts a new strip.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripStreams,
    ::testing::Values(
        StreamCase{"SecondTriangleContinuesTheEdge",
                   "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>} triangle{<1,0,0>,<1,1,0>,<0,1,0>}}",
                   "\"SQZ3\",\n4,\n0,0,0,0,1,0,1,0,0,1,1,0,\n2,0,\n1,3,2,4,"},
        StreamCase{"NoCommonEdge", "mesh{triangle{<0,0,0>,<1,0,0>,<2,0,0>} triangle{<3,0,0>,<4,0,0>,<5,0,0>}}",
                   "\"SQZ3\",\n6,\n0,0,0,1,0,0,2,0,0,3,0,0,\n4,0,0,5,0,0,\n2,0,\n1,2,3,0,4,5,6,"},
        StreamCase{"FlatThenSmooth", "mesh{triangle{<5,0,0>,<6,0,0>,<7,0,0>}" + smoothA + "}",
                   "\"SQZ3\",\n7,\n0,0,0,0,1,0,1,0,0,5,0,0,\n6,0,0,7,0,0,0,0,1,\n1,1,\n4,5,6,0,1,3,2,7,7,7,"},
        StreamCase{"SmoothOnly", "mesh{" + smoothA + "}",
                   "\"SQZ3\",\n4,\n0,0,0,0,1,0,1,0,0,0,0,1,\n0,1,\n1,3,2,4,4,4,"},
        StreamCase{"SmoothStripWithAgreeingNormals",
                   "mesh{smooth_triangle{<0,0,0>,<0,0,1>,<1,0,0>,<0,0,2>,<0,1,0>,<0,0,3>}"
                   "smooth_triangle{<0,1,0>,<0,0,3>,<1,0,0>,<0,0,2>,<1,1,0>,<0,0,4>}}",
                   "\"SQZ3\",\n8,\n0,0,0,0,1,0,1,0,0,1,1,0,\n0,0,1,0,0,2,0,0,3,0,0,4,\n0,2,\n1,3,2,5,6,7,4,8,"},
        StreamCase{
            "DifferingNormalsSplitTheStrip",
            "mesh{smooth_triangle{<0,0,0>,<0,0,1>,<1,0,0>,<0,0,2>,<0,1,0>,<0,0,3>}"
            "smooth_triangle{<0,1,0>,<0,0,3>,<1,0,0>,<0,0,1>,<1,1,0>,<0,0,4>}}",
            "\"SQZ3\",\n8,\n0,0,0,0,1,0,1,0,0,1,1,0,\n0,0,1,0,0,2,0,0,3,0,0,4,\n0,2,\n1,3,2,5,6,7,0,2,3,4,7,5,8,"},
        StreamCase{"AFanAroundOnePointFormsTwoStrips",
                   "mesh{triangle{<5,5,0>,<0,0,0>,<1,0,0>} triangle{<5,5,0>,<1,0,0>,<2,0,0>}}",
                   "\"SQZ3\",\n4,\n0,0,0,1,0,0,2,0,0,5,5,0,\n2,0,\n4,1,2,0,4,2,3,"}),
    [](const auto& info) { return info.param.name; });

TEST(StripStreams, SixteenValuesToALine) {
    CapturedMessages messages;
    std::string scene = "mesh{";
    for (int i = 0; i < 5; ++i)
        scene += "triangle{<" + std::to_string(3 * i) + ",0,0>,<" + std::to_string(3 * i + 1) + ",0,0>,<" +
                 std::to_string(3 * i + 2) + ",0,0>}";
    // Six triangles with no shared corners give 1,2,3 up to 16,17,18, each followed by a 0 except
    // the last.
    auto result = convertText(scene + "triangle{<15,0,0>,<16,0,0>,<17,0,0>}}", {"-x"});
    // The stream starts just past the counts line "6,0,\n".
    std::string stream = result.output.substr(result.output.find("6,0,\n") + 5);
    // Each triangle plus its 0 is four values, so four triangles fill a sixteen-value line; the
    // stream ends with a comma but no line end.
    EXPECT_EQ(stream, "1,2,3,0,4,5,6,0,7,8,9,0,10,11,12,0,\n13,14,15,0,16,17,18,");
}

// Writing strips and reading them back keeps every triangle, each possibly
// rotated or reversed, with each corner keeping its normal.
TEST(StripStreams, RoundTripKeepsEveryTriangle) {
    std::mt19937 random(99);
    // Coordinates 0 to 3 in x and y give only sixteen points, so triangles share edges and many
    // degenerate.
    std::uniform_int_distribution<int> coordinate(0, 3), kind(0, 1);
    for (int round = 0; round < 30; ++round) {
        std::string scene = "mesh{";
        for (int i = 0; i < 40; ++i) {
            auto vec = [&] {
                std::ostringstream text;
                text << '<' << coordinate(random) << ',' << coordinate(random) << ",0>";
                return text.str();
            };
            if (kind(random))
                scene += "triangle{" + vec() + vec() + vec() + "}";
            else
                scene += "smooth_triangle{" + vec() + vec() + vec() + vec() + vec() + vec() + "}";
        }
        scene += "}";
        CapturedMessages messages;
        // The same scene is written once as tuples and once as strips, and each record is read
        // back as scene text.
        auto tuples = convertText(scene, {"-q"});
        auto strips = convertText(scene, {"-q", "-x"});
        auto fromTuples = convertText(tuples.output, {"-q", "-c", "-p"});
        auto fromStrips = convertText(strips.output, {"-q", "-c", "-p"});
        ASSERT_EQ(fromStrips.status, 0);
        // Each line becomes its corners, each with its normal attached when smooth, sorted and
        // joined, and the lines are then sorted. Corner order and triangle order therefore no
        // longer count, and the lines without corners give equal empty entries on both sides.
        auto canonical = [](const std::string& text) {
            std::vector<std::string> entries;
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                std::vector<std::string> corners;
                std::size_t at = line.find('<');
                bool smooth = line.find("smooth") != std::string::npos;
                while (at != std::string::npos) {
                    std::size_t end = line.find('>', at);
                    std::string corner = line.substr(at, end - at + 1);
                    if (smooth) {
                        std::size_t next = line.find('>', end + 1);
                        // In a smooth line the normal bracket after each corner is joined to it,
                        // so a corner keeps its own normal through the sort.
                        corner += line.substr(end + 1, next - end);
                        end = next;
                    }
                    corners.push_back(corner);
                    at = line.find('<', end);
                }
                std::sort(corners.begin(), corners.end());
                std::string entry;
                for (const std::string& c : corners)
                    entry += c;
                entries.push_back(entry);
            }
            std::sort(entries.begin(), entries.end());
            return entries;
        };
        EXPECT_EQ(canonical(fromStrips.output), canonical(fromTuples.output)) << scene;
    }
}

} // namespace strip_builder_test
} // namespace trevla
