/*
 * Checks smoothFlatTriangles against DirectSums, an independent reference that gives each corner
 * the angle-weighted sum of the unit face normals around its point. Only normals within the angle
 * limit of the triangle's own normal count, and with groups given only those in the triangle's
 * group. expectDirectSums takes the reference's answer before smoothing. Afterwards it checks
 * which triangles turned smooth and their exact normals, that triangles read smooth keep theirs,
 * the smoothCount, and that the points grew by exactly the distinct new normals. The meshes are a
 * shuffled torus, a set of creased parts with degenerate and turned-over triangles, and a torus
 * partly read as smooth.
 */
#include "mesh/smooth_normals.h"

#include "core/settings.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace trevla {
namespace smooth_normals_test {

using Corners = std::array<Vector, 3>;

Vector minus(const Vector& a, const Vector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The rule as the manual states it, worked out for every corner from the
// triangles around its point in their order, without any table kept
// between corners.
class DirectSums {
  public:
    // cosLimit_ turns the degree limit into a cosine bound, 0.5 for 60 degrees; around_ lists for
    // each point index the triangles that use it, in ascending order, and a triangle lists itself
    // at each of its own corners.
    DirectSums(const Mesh& mesh, double degrees, const std::vector<std::uint32_t>* groups)
        : mesh_(mesh), groups_(groups), cosLimit_(std::cos(degrees * std::numbers::pi / 180.0)),
          around_(mesh.points.size()) {
        for (std::uint32_t t = 0; t < mesh.triangles.size(); ++t)
            for (std::uint32_t point : mesh.triangles.corners(t))
                around_[point].push_back(t);
    }

    // The normals triangle t gets; false when it keeps its own.
    bool normals(std::uint32_t t, Corners& normals) const {
        // Smooth triangles, group 0 when groups are given, and triangles without area keep their
        // own normal; a zero-length sum at any corner also keeps it. Otherwise the triangle turns
        // smooth only if some contributing neighbour faces a different way. A patch where every
        // normal agrees stays flat.
        const Vector own = faceNormal(t);
        if (mesh_.triangles.smooth(t) || (groups_ && (*groups_)[t] == 0) || !hasArea(own))
            return false;
        bool anyOther = false;
        for (unsigned k = 0; k < 3; ++k) {
            bool other = false;
            const Vector sum = sumAt(t, own, mesh_.triangles.corners(t)[k], other);
            const double length = std::sqrt(dot(sum, sum));
            // A zero sum arises when the contributions cancel or all their angle weights are zero.
            if (length == 0.0)
                return false;
            normals[k] = {sum.x / length, sum.y / length, sum.z / length};
            anyOther = anyOther || other;
        }
        return anyOther;
    }

  private:
    // faceNormal returns the zero vector for a triangle without area, so a zero normal marks it.
    static bool hasArea(const Vector& normal) { return normal.x != 0.0 || normal.y != 0.0 || normal.z != 0.0; }

    // Unit normal from the cross product of the two edges leaving corner 0, so its direction
    // follows the winding of the corners.
    Vector faceNormal(std::uint32_t t) const {
        const auto& c = mesh_.triangles.corners(t);
        const Vector a = minus(mesh_.points[c[1]], mesh_.points[c[0]]);
        const Vector b = minus(mesh_.points[c[2]], mesh_.points[c[0]]);
        const Vector n = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
        const double length = std::sqrt(dot(n, n));
        // A zero or non-finite length yields the zero vector, so such a triangle neither turns
        // smooth nor adds to its neighbours.
        if (length == 0.0 || !std::isfinite(length))
            return {};
        return {n.x / length, n.y / length, n.z / length};
    }

    // The weight is the interior angle in radians at the corner of u on point; for the corner
    // <0,0,0> of <0,0,0>,<1,0,0>,<0,1,0> it is pi/2. A repeated corner matches its first place,
    // and an edge of zero length gives weight 0.
    double angleAt(std::uint32_t t, std::uint32_t point) const {
        const auto& c = mesh_.triangles.corners(t);
        const unsigned k = c[0] == point ? 0 : c[1] == point ? 1 : 2;
        const Vector a = minus(mesh_.points[c[(k + 1) % 3]], mesh_.points[c[k]]);
        const Vector b = minus(mesh_.points[c[(k + 2) % 3]], mesh_.points[c[k]]);
        const double la = std::sqrt(dot(a, a)), lb = std::sqrt(dot(b, b));
        if (la == 0.0 || lb == 0.0)
            return 0.0;
        // Clamping keeps a cosine pushed past ±1 by rounding from making acos return NaN.
        return std::acos(std::clamp(dot(a, b) / (la * lb), -1.0, 1.0));
    }

    // Sums in the order of around_, so the result is fixed to ascending triangle order; other is
    // set when a counted normal's alignment with own is below 1 - 1e-12.
    Vector sumAt(std::uint32_t t, const Vector& own, std::uint32_t point, bool& other) const {
        Vector sum;
        for (std::uint32_t u : around_[point]) {
            const Vector normal = faceNormal(u);
            if (!hasArea(normal) || (groups_ && (*groups_)[u] != (*groups_)[t]))
                continue;
            const double alignment = dot(normal, own);
            if (alignment < cosLimit_)
                continue;
            const double w = angleAt(u, point);
            sum = {sum.x + w * normal.x, sum.y + w * normal.y, sum.z + w * normal.z};
            other = other || alignment < 1.0 - 1e-12;
        }
        return sum;
    }

    const Mesh& mesh_;
    const std::vector<std::uint32_t>* groups_;
    double cosLimit_;
    std::vector<std::vector<std::uint32_t>> around_;
};

using VectorKey = std::tuple<double, double, double>;

VectorKey keyOf(const Vector& v) {
    return {v.x, v.y, v.z};
}

// Smooths the mesh and expects of every triangle the direct sums' normals,
// and each distinct new normal pooled once.
void expectDirectSums(Mesh& mesh, double degrees, const std::vector<std::uint32_t>* groups = nullptr) {
    // The reference is built first because smoothing adds points and changes triangles.
    const DirectSums direct(mesh, degrees, groups);
    std::vector<bool> expectSmooth(mesh.triangles.size());
    std::vector<Corners> expected(mesh.triangles.size());
    // A triangle read flat keeps the default normals, whose first entry is PointGroup::noPoint,
    // and that is how the check after smoothing tells it from one read smooth.
    std::vector<PointTriple> read(mesh.triangles.size(), Triangle{}.normals);
    // pooled holds the values of normals already read; fresh collects the distinct expected
    // normals not among them, which is how many points smoothing may add.
    std::set<VectorKey> pooled, fresh;
    for (std::uint32_t t = 0; t < mesh.triangles.size(); ++t) {
        if (mesh.triangles.smooth(t)) {
            read[t] = mesh.triangles.normals(t);
            for (std::uint32_t n : read[t])
                pooled.insert(keyOf(mesh.points[n]));
        }
        expectSmooth[t] = direct.normals(t, expected[t]);
    }
    for (std::uint32_t t = 0; t < mesh.triangles.size(); ++t)
        for (const Vector& normal : expected[t])
            if (expectSmooth[t] && !pooled.count(keyOf(normal)))
                fresh.insert(keyOf(normal));
    const std::size_t pointsBefore = mesh.points.size();
    const std::uint32_t smoothBefore = mesh.smoothCount;

    smoothFlatTriangles(mesh, degrees, groups);

    std::uint32_t smoothed = 0;
    for (std::uint32_t t = 0; t < mesh.triangles.size(); ++t) {
        // A triangle read smooth must keep exactly the normal indices it was read with.
        if (read[t][0] != PointGroup::noPoint) {
            ASSERT_EQ(mesh.triangles.normals(t), read[t]) << "triangle " << t << " read smooth";
            continue;
        }
        ASSERT_EQ(mesh.triangles.smooth(t), expectSmooth[t]) << "triangle " << t;
        if (!expectSmooth[t])
            continue;
        ++smoothed;
        for (unsigned k = 0; k < 3; ++k) {
            const Vector& normal = mesh.points[mesh.triangles.normals(t)[k]];
            // Normals are compared exactly, with no tolerance, so the sums must match the
            // reference's order of addition.
            ASSERT_EQ(keyOf(normal), keyOf(expected[t][k])) << "triangle " << t << ", corner " << k;
        }
    }
    EXPECT_EQ(mesh.smoothCount, smoothBefore + smoothed);
    // Each distinct new normal is added once, and one equal to a normal read reuses that point
    // instead of adding another.
    EXPECT_EQ(mesh.points.size(), pointsBefore + fresh.size());
}

void addFlat(Mesh& mesh, const Corners& corners) {
    mesh.addTriangle(corners.data(), false);
}

// A torus of 2 * rings * segments triangles, in a shuffled order, so that
// the triangles around a point stand far apart in the list.
std::vector<Corners> shuffledTorus(unsigned rings, unsigned segments) {
    // The modulo maps the last ring and segment onto the first, so the seam corners are the same
    // doubles and join as shared points; the major radius is 4 and the minor radius 1.
    auto at = [&](unsigned i, unsigned j) {
        const double u = 2 * std::numbers::pi * (i % rings) / rings;
        const double v = 2 * std::numbers::pi * (j % segments) / segments;
        return Vector{(4 + std::cos(v)) * std::cos(u), (4 + std::cos(v)) * std::sin(u), std::sin(v)};
    };
    std::vector<Corners> triangles;
    for (unsigned i = 0; i < rings; ++i)
        for (unsigned j = 0; j < segments; ++j) {
            triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
            triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
        }
    // A fixed seed keeps the shuffled order, and so the test, repeatable.
    std::mt19937 random(7);
    std::shuffle(triangles.begin(), triangles.end(), random);
    return triangles;
}

class SmoothedTorus : public ::testing::TestWithParam<double> {};

TEST_P(SmoothedTorus, GetsTheDirectSumsInAnyOrder) {
    Mesh mesh(false);
    for (const Corners& triangle : shuffledTorus(240, 120))
        addFlat(mesh, triangle);
    expectDirectSums(mesh, GetParam());
}

// 0 and 180 degrees are the narrowest and widest limits.
INSTANTIATE_TEST_SUITE_P(Limits, SmoothedTorus, ::testing::Values(60.0, 30.0, 1.0, 0.0, 180.0));

// Triangles at one point facing (0, 0, 1) turned about the x axis by each
// angle in turn, `copies` times over.
void splay(std::vector<Corners>& triangles, const Vector& point, const std::vector<double>& degrees, int copies) {
    // Each triangle's normal is s²(0, -sin a, cos a), so an angle of 0 faces (0, 0, 1); scaling
    // each copy by 1 + 0.25 * copy keeps the copies' other corners distinct while all share point.
    for (int copy = 0; copy < copies; ++copy)
        for (double angle : degrees) {
            const double a = angle * std::numbers::pi / 180.0, s = 1.0 + 0.25 * copy;
            triangles.push_back({point, Vector{point.x + s, point.y, point.z},
                                 Vector{point.x, point.y + s * std::cos(a), point.z + s * std::sin(a)}});
        }
}

// A box with creases, a cone whose apex has more triangles around it than
// most points, a flat patch, triangles without an area, a second copy of
// some triangles turned over, and points whose first triangle lies within
// 60 degrees of all the others there, which do not all lie within 60
// degrees of one another.
std::vector<Corners> creasedParts() {
    std::vector<Corners> triangles;
    // The triangles at 31 and -31 degrees lie within 60 degrees of the first but 62 degrees from
    // each other.
    splay(triangles, Vector{30, 0, 0}, {0.0, 31.0, -31.0}, 1);
    splay(triangles, Vector{40, 0, 0}, {0.0}, 1);
    // One flat triangle and 40 turned ones at a single point.
    splay(triangles, Vector{40, 0, 0}, {31.0, -31.0}, 20);
    // A 3 by 3 by 3 box of 108 triangles: each side is a 3 by 3 grid of squares split in two, and
    // its edges are 90-degree creases, which the 89 and 91 limits straddle.
    for (int side = 0; side < 6; ++side)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                auto at = [&](int a, int b) {
                    double c[3];
                    c[side % 3] = side < 3 ? 0.0 : 3.0;
                    c[(side + 1) % 3] = a;
                    c[(side + 2) % 3] = b;
                    return Vector{c[0], c[1], c[2]};
                };
                triangles.push_back({at(i, j), at(i + 1, j), at(i + 1, j + 1)});
                triangles.push_back({at(i, j), at(i + 1, j + 1), at(i, j + 1)});
            }
    // A cone of 48 triangles with its apex at (10, 0, 2) over a unit circle in the z = 0 plane.
    const int fan = 48;
    for (int k = 0; k < fan; ++k) {
        const double a = 2 * std::numbers::pi * k / fan, b = 2 * std::numbers::pi * (k + 1) / fan;
        triangles.push_back(
            {Vector{10, 0, 2}, Vector{10 + std::cos(a), std::sin(a), 0}, Vector{10 + std::cos(b), std::sin(b), 0}});
    }
    for (int i = 0; i < 2; ++i)
        triangles.push_back({Vector{20.0 + i, 0, 0}, Vector{21.0 + i, 0, 0}, Vector{21.0 + i, 1, 0}});
    // Three triangles without area: a repeated corner, three collinear corners and a repeated
    // apex.
    triangles.push_back({Vector{0, 0, 0}, Vector{0, 0, 0}, Vector{1, 0, 0}});
    triangles.push_back({Vector{0, 0, 0}, Vector{1.5, 0, 0}, Vector{3, 0, 0}});
    triangles.push_back({Vector{10, 0, 2}, Vector{11, 0, 0}, Vector{10, 0, 2}});
    // Copies of triangles 0, 7, 14, 21, 28 and 35 with two corners swapped, which reverses their
    // normals.
    for (int k = 0; k < 6; ++k) {
        const Corners t = triangles[k * 7];
        triangles.push_back({t[0], t[2], t[1]});
    }
    return triangles;
}

class SmoothedCreases : public ::testing::TestWithParam<double> {};

TEST_P(SmoothedCreases, GetTheDirectSums) {
    Mesh mesh(false);
    for (const Corners& triangle : creasedParts())
        addFlat(mesh, triangle);
    expectDirectSums(mesh, GetParam());
}

TEST_P(SmoothedCreases, KeepTheirSmoothingGroupsApart) {
    Mesh mesh(false);
    std::vector<std::uint32_t> groups;
    for (const Corners& triangle : creasedParts()) {
        addFlat(mesh, triangle);
        // Blocks of five consecutive triangles take groups 0, 1 and 2 in turn, and group 0 is
        // never smoothed.
        groups.push_back(static_cast<std::uint32_t>(groups.size() / 5 % 3));
    }
    expectDirectSums(mesh, GetParam(), &groups);
}

TEST_P(SmoothedCreases, GetTheDirectSumsWithEpsilon) {
    // With epsilon use on and an epsilon of zero, the expected normals are still the direct sums.
    settings.useEpsilon = true;
    settings.epsilon = 0.0;
    Mesh mesh(false);
    for (const Corners& triangle : creasedParts())
        addFlat(mesh, triangle);
    expectDirectSums(mesh, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Limits, SmoothedCreases, ::testing::Values(60.0, 89.0, 91.0, 180.0));

// Normals read with smooth triangles are the pool's already: the new ones
// equal to them take their numbers.
TEST(SmoothNormals, TakeTheNumbersOfEqualNormalsRead) {
    // The torus is smoothed once to obtain normals that can then be read back as smooth triangles.
    const std::vector<Corners> torus = shuffledTorus(60, 30);
    Mesh smoothed(false);
    for (const Corners& triangle : torus)
        addFlat(smoothed, triangle);
    smoothFlatTriangles(smoothed, 60.0, nullptr);
    Mesh mixed(false);
    for (std::size_t t = 0; t < torus.size(); ++t) {
        // Every third triangle that turned smooth is added again as smooth with those normals; all
        // others are added flat.
        if (t % 3 != 0 || !smoothed.triangles.smooth(t)) {
            addFlat(mixed, torus[t]);
            continue;
        }
        Vector vectors[6];
        for (unsigned k = 0; k < 3; ++k) {
            // Corners and normals alternate, as in scene text.
            vectors[2 * k] = torus[t][k];
            vectors[2 * k + 1] = smoothed.points[smoothed.triangles.normals(t)[k]];
        }
        mixed.addTriangle(vectors, true);
    }
    // The remaining flat triangles must get the direct sums, and their new normals that equal
    // normals read must reuse those points.
    expectDirectSums(mixed, 60.0);
}

} // namespace smooth_normals_test
} // namespace trevla
