/*
 * Checks the search that gives each point of a mesh's pool an earlier point pointing the same way
 * within a tolerance. referenceReplacement is the plain rule, a walk over the sets in order.
 * randomPool makes sorted pools of noisy directions, and DirectionIndex::earliestMatch and
 * findReplacements must agree with the walk over many tolerances, seeds and range sizes. Further
 * tests pin the inclusive boundary, then run whole scenes and SQZ1 records through the -o option
 * and compare the messages and output text, including the refusal under -s1.
 */
#include "core/settings.h"
#include "mesh/direction_index.h"
#include "mesh/mesh.h"
#include "test_support.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace trevla {
namespace normal_optimizer_test {

using testing::CapturedMessages;
using testing::convertText;

// The replacement as the plain description finds it: a walk over the whole
// pool, corners first, up to the normal itself.
std::uint32_t referenceReplacement(const Mesh& mesh, std::uint32_t normal, double tolerance) {
    // Scaling to length 10 compares directions alone: (0, 0, 2) and (0, 0, 0.5) both become (0, 0,
    // 10). A zero vector stays zero.
    auto scaled = [](const Point& p) {
        double x = p.x, y = p.y, z = p.z;
        double length = std::sqrt(x * x + y * y + z * z);
        if (length > 0) {
            double f = 10.0 / length;
            x *= f, y *= f, z *= f;
        }
        return std::array<double, 3>{x, y, z};
    };
    auto a = scaled(mesh.points[normal]);
    // The walk reads set 0 first, then set 1, each from setBegin to setEnd. Meeting the normal
    // itself stops it, so only points ahead of the normal can replace it, and a point never
    // replaces itself.
    for (unsigned s = 0; s < mesh.setCount(); ++s)
        for (std::uint32_t q = mesh.setBegin(s); q < mesh.setEnd(s); ++q) {
            if (q == normal)
                return Mesh::noPoint;
            auto b = scaled(mesh.points[q]);
            // Each axis is compared separately and the bound is inclusive. A negative tolerance
            // therefore never matches, and 0 needs exactly equal scaled directions.
            if (std::fabs(a[0] - b[0]) <= tolerance && std::fabs(a[1] - b[1]) <= tolerance &&
                std::fabs(a[2] - b[2]) <= tolerance)
                return q;
        }
    return Mesh::noPoint;
}

// A pool of corners and normals pointing in a few directions, each turned
// by a little noise of about the tolerance, with zero vectors and opposite
// directions among them.
std::unique_ptr<Mesh> randomPool(std::mt19937& random, double tolerance) {
    auto mesh = std::make_unique<Mesh>(false);
    // Eight directions include a zero vector and the opposites +z and -z. kind is drawn three
    // separate times below as 30/70 and 40/60 choices.
    std::uniform_int_distribution<int> pick(0, 7), kind(0, 9);
    std::uniform_real_distribution<double> noise(-1.5, 1.5), length(0.1, 50);
    const double directions[8][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0},      {0.6, 0.8, 0},
                                     {1, 1, 1}, {0, 0, 0},  {-0.3, 0.2, 5}, {0.577, -0.577, 0.577}};
    // For a unit direction scaled to length 10, noise of ±1.5 × scale shifts each component by up
    // to ±1.5 × tolerance, so near misses and near matches both occur. Tolerances outside (0, 1)
    // use a fixed 1e-4.
    double scale = tolerance > 0 && tolerance < 1 ? tolerance / 10 : 1e-4;
    for (int i = 0; i < 300; ++i) {
        const double* d = directions[pick(random)];
        // 30% of points keep the direction's own length; the rest get a length from 0.1 to 50, so
        // equal directions appear at different lengths.
        double l = kind(random) < 3 ? 1.0 : length(random);
        // 30% carry no noise, so exactly equal directions exist even for a zero tolerance.
        bool exact = kind(random) < 3;
        Point p{l * (d[0] + (exact ? 0 : noise(random) * scale)), l * (d[1] + (exact ? 0 : noise(random) * scale)),
                l * (d[2] + (exact ? 0 : noise(random) * scale))};
        // 40% of points go to set 0 and 60% to set 1.
        mesh->addPoint(p, kind(random) < 4 ? 0 : 1);
    }
    mesh->sortPoints();
    return mesh;
}

TEST(NormalOptimizer, FindsTheReplacementOfTheFullWalkOnRandomPools) {
    // A fixed seed keeps the pools the same on every run.
    std::mt19937 random(2024);
    // Scaled components lie in [-10, 10], so they differ by at most 20. At 25 or 1e6 every pair
    // matches and each point except the earliest in the walk gets that earliest point. At -1
    // nothing matches.
    for (double tolerance : {0.0, 1e-9, 1e-6, 0.001, 0.01, 0.3, 3.0, 25.0, 1e6, -1.0}) {
        for (int round = 0; round < 10; ++round) {
            auto mesh = randomPool(random, tolerance);
            DirectionIndex index(tolerance);
            index.index(mesh->points, 0, mesh->pointCount());
            for (std::uint32_t p = 0; p < mesh->pointCount(); ++p)
                ASSERT_EQ(index.earliestMatch(comparisonDirection(mesh->points[p]), p),
                          referenceReplacement(*mesh, p, tolerance))
                    << "tolerance " << tolerance;
        }
    }
}

// Searching the pool range by range, with ranges smaller than the pool and
// not dividing it, finds the same replacements for the points asked for
// and leaves the others alone.
TEST(NormalOptimizer, FindsTheSameReplacementsRangeByRange) {
    // Points marked wanted must get the reference replacement. Every third point is marked other
    // and must keep 7, showing that only wanted points are searched.
    const std::uint32_t wanted = 0xFFFFFFFEu, other = 7;
    std::mt19937 random(77);
    for (double tolerance : {0.0, 1e-6, 0.01, 3.0, 1e6}) {
        auto mesh = randomPool(random, tolerance);
        // The pool has 300 points: 13 leaves a remainder (300 = 13 × 23 + 1), and 1000 is larger
        // than the pool.
        for (std::uint32_t indexSize : {1u, 13u, 64u, 1000u}) {
            std::vector<std::uint32_t> replacement(mesh->pointCount());
            for (std::uint32_t p = 0; p < replacement.size(); ++p)
                replacement[p] = p % 3 == 0 ? other : wanted;
            findReplacements(mesh->points, tolerance, replacement, wanted, indexSize);
            for (std::uint32_t p = 0; p < replacement.size(); ++p)
                ASSERT_EQ(replacement[p], p % 3 == 0 ? other : referenceReplacement(*mesh, p, tolerance))
                    << "tolerance " << tolerance << ", ranges of " << indexSize;
        }
    }
}

TEST(NormalOptimizer, ToleranceIsInclusiveOnTheScaledDirections) {
    // In pool order: down, up, x, near, far.
    const std::vector<Point> points{{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {1, 0.00005, 0}, {1, 0.0002, 0}};
    // Scaled to length 10, point 3 is about 0.0005 off point 2 in y, within 0.001. Point 4 is
    // 0.002 off and has no match. Up and down differ by 20 in z.
    DirectionIndex index(0.001);
    index.index(points, 0, 5);
    auto replacementOf = [&](const DirectionIndex& in, const std::vector<Point>& pool, std::uint32_t p) {
        return in.earliestMatch(comparisonDirection(pool[p]), p);
    };
    EXPECT_EQ(replacementOf(index, points, 3), 2u);
    EXPECT_EQ(replacementOf(index, points, 4), Mesh::noPoint);
    EXPECT_EQ(replacementOf(index, points, 1), Mesh::noPoint);
    EXPECT_EQ(replacementOf(index, points, 0), Mesh::noPoint);
    const std::vector<Point> edge{{0, 0, 10}, {0.5, 0, 10}};
    EXPECT_TRUE(directionsMatch({0.5, 0, 10}, {0, 0, 10}, 0.5));
    // The tolerance is set to exactly the x gap between the two scaled directions, so the match
    // sits on the boundary and holds only because the bound is inclusive.
    DirectionIndex exact(std::fabs(comparisonDirection(edge[1]).x - comparisonDirection(edge[0]).x));
    exact.index(edge, 0, 2);
    EXPECT_EQ(replacementOf(exact, edge, 1), 0u);
}

struct OptimizeCase {
    std::string name;
    std::string scene;
    std::vector<std::string> words;
    std::vector<std::string> messages;
    std::string output;
};

// GoogleTest prints the case by its name instead of dumping its bytes.
void PrintTo(const OptimizeCase& c, std::ostream* out) {
    *out << c.name;
}

class Optimizing : public ::testing::TestWithParam<OptimizeCase> {};

TEST_P(Optimizing, SharesNormalsAndRemovesUnusedPoints) {
    const OptimizeCase& c = GetParam();
    CapturedMessages messages;
    auto result = convertText(c.scene, {"-o"}, c.words);
    EXPECT_EQ(messages.lines, c.messages);
    EXPECT_EQ(result.output, c.output);
}

// Six distinct corners with normals (0, 0, 1) and (0, 0, 2): 8 points. Both normals point the same
// way, so the optimizer can drop one, leaving 7.
const std::string twoSmooth = "mesh{smooth_triangle{<0,0,0>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1>}"
                              "smooth_triangle{<5,0,0>,<0,0,2>,<6,0,0>,<0,0,2>,<5,1,0>,<0,0,2>}}";

INSTANTIATE_TEST_SUITE_P(
    Cases, Optimizing,
    ::testing::Values(
        OptimizeCase{"LongerNormalGivesWay",
                     twoSmooth,
                     {},
                     {"Found mesh with 2 smooth triangles and 8 points.", "Optimizing...", "1 points removed."},
                     "\"SQZ1\",\n7,\n0,0,0,0,1,0,1,0,0,5,0,0,\n5,1,0,6,0,0,0,0,1,\n0,2,\n0,6,2,6,1,6,3,6,5,6,4,6,\n"},
        OptimizeCase{"ACornerOnTheAxisStandsForTheNormal",
                     "mesh{smooth_triangle{<0,0,3>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1>}}",
                     {},
                     {"Found mesh with 1 smooth triangles and 4 points.", "Optimizing...", "1 points removed."},
                     "\"SQZ1\",\n3,\n0,0,3,0,1,0,1,0,0,\n0,1,\n0,0,2,0,1,0,\n"},
        OptimizeCase{"FlatTrianglesOnly",
                     "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}",
                     {},
                     {"Found mesh with 1 triangles and 3 points.", "Optimizing...", "No points could be removed."},
                     "\"SQZ1\",\n3,\n0,0,0,0,1,0,1,0,0,\n1,0,\n0,2,1,\n"},
        OptimizeCase{"ZeroNormalMatchesTheOrigin",
                     "mesh{smooth_triangle{<0,0,0>,<0,0,0>,<1,0,0>,<0,0,0>,<0,1,0>,<0,0,0>}}",
                     {},
                     {"Found mesh with 1 smooth triangles and 4 points.", "Optimizing...", "1 points removed."},
                     "\"SQZ1\",\n3,\n0,0,0,0,1,0,1,0,0,\n0,1,\n0,0,2,0,1,0,\n"},
        OptimizeCase{"RefusedWithTransformations",
                     twoSmooth,
                     {"-s1"},
                     {"Found mesh with 2 smooth triangles and 8 points.",
                      "Sorry, can't optimize when using transformations (see documentation)"},
                     ""}),
    [](const auto& info) { return info.param.name; });

// Reading an SQZ1 record with -c as well as -o, the 5 points drop to 4 and the run succeeds.
TEST(Optimizing, UnusedSqzPointsNeedTheCInputFlag) {
    CapturedMessages messages;
    auto result = convertText("\"SQZ1\",\n5,\n0,0,0,0,1,0,1,0,0,7,7,7,\n0,0,1,\n0,1,\n0,4,2,4,1,4,\n", {"-c", "-o"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "\"SQZ1\",\n4,\n0,0,0,0,1,0,1,0,0,0,0,1,\n0,1,\n0,3,2,3,1,3,\n");
    EXPECT_TRUE(messages.contains("1 points removed."));
}

TEST(Optimizing, RefusalMakesTheRunFailAndWritesNothing) {
    CapturedMessages messages;
    // A refused optimization gives status 1 and no output at all.
    auto result = convertText(twoSmooth, {"-o"}, {"-s1"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.output, "");
}

} // namespace
} // namespace trevla
