#include "mesh/polygon_split.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace trevla {
namespace polygon_split_test {

using Triangles = std::vector<CornerTriple>;

// Twice the signed area of the polygon seen from +z.
double doubleArea(const std::vector<Vector>& p, const std::vector<std::uint32_t>& order) {
    double sum = 0.0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Vector& a = p[order[i]];
        const Vector& b = p[order[(i + 1) % order.size()]];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

bool insidePolygon(const std::vector<Vector>& p, double x, double y) {
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    return in;
}

// The triangles cover the polygon exactly: each is wound as the polygon
// (seen from +z, counter-clockwise) or flat where a seam folds, lies inside
// it, and their areas add up to the polygon's.
void expectCovers(const std::vector<Vector>& polygon, const Triangles& triangles) {
    std::vector<std::uint32_t> all(polygon.size());
    for (std::uint32_t i = 0; i < all.size(); ++i)
        all[i] = i;
    double total = 0.0;
    for (const CornerTriple& t : triangles) {
        const double area = doubleArea(polygon, {t[0], t[1], t[2]});
        EXPECT_GE(area, 0.0);
        total += area;
        if (area == 0.0)
            continue;
        const double cx = (polygon[t[0]].x + polygon[t[1]].x + polygon[t[2]].x) / 3;
        const double cy = (polygon[t[0]].y + polygon[t[1]].y + polygon[t[2]].y) / 3;
        EXPECT_TRUE(insidePolygon(polygon, cx, cy)) << cx << " " << cy;
    }
    EXPECT_NEAR(total, doubleArea(polygon, all), 1e-9 * std::fabs(total));
    EXPECT_EQ(triangles.size(), polygon.size() - 2);
}

// A flat ring as modellers export one: the outer circle counter-clockwise,
// a seam to the inner circle, the inner circle clockwise, and back along the
// seam; the seam's corners repeat exactly.
std::vector<Vector> ring(unsigned segments) {
    std::vector<Vector> outer, inner;
    for (unsigned i = 0; i < segments; ++i) {
        const double a = 2 * std::numbers::pi * i / segments;
        outer.push_back({2 * std::cos(a), 2 * std::sin(a), 0});
        inner.push_back({std::cos(a), std::sin(a), 0});
    }
    std::vector<Vector> corners = outer;
    corners.push_back(outer[0]);
    corners.push_back(inner[0]);
    for (unsigned i = segments; i-- > 1;)
        corners.push_back(inner[i]);
    corners.push_back(inner[0]);
    return corners;
}

Triangles fanOf(std::size_t count) {
    Triangles fan;
    for (std::uint32_t i = 1; i + 1 < count; ++i)
        fan.push_back({0, i, i + 1});
    return fan;
}

TEST(PolygonSplit, ConvexPolygonsKeepTheFan) {
    const std::vector<std::vector<Vector>> polygons = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}, // a straight corner
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},            // clockwise from +z
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}},            // in the y-z plane
    };
    for (const auto& polygon : polygons) {
        Triangles triangles;
        EXPECT_TRUE(splitPolygon(polygon, triangles));
        EXPECT_EQ(triangles, fanOf(polygon.size()));
    }
}

TEST(PolygonSplit, ConcavePolygonsAreSplitInsideTheirOutline) {
    const std::vector<std::vector<Vector>> polygons = {
        {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}},            // an L
        {{1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}},            // the L from its reflex side
        {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {3, 1, 0}, {2, 3, 0}, {1, 1, 0}, {0, 3, 0}}, // a crown
        ring(32),
    };
    for (const auto& polygon : polygons) {
        Triangles triangles;
        EXPECT_TRUE(splitPolygon(polygon, triangles));
        expectCovers(polygon, triangles);
    }
}

// The polygon's winding is kept whichever side its plane is seen from.
TEST(PolygonSplit, ConcaveTrianglesKeepTheWindingInAnyPlane) {
    const std::vector<Vector> l = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}};
    for (const bool reversed : {false, true}) {
        std::vector<Vector> tilted; // the L in the plane x = z, seen from either side
        for (const Vector& c : l)
            tilted.push_back({c.x, c.y, c.x});
        if (reversed)
            std::reverse(tilted.begin(), tilted.end());
        Triangles triangles;
        ASSERT_TRUE(splitPolygon(tilted, triangles));
        const double sign = reversed ? -1.0 : 1.0;
        for (const CornerTriple& t : triangles) {
            const Vector& a = tilted[t[0]];
            const Vector& b = tilted[t[1]];
            const Vector& c = tilted[t[2]];
            const double nz = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_GT(sign * nz, 0.0);
        }
    }
}

TEST(PolygonSplit, PolygonsThatCannotBeSplitKeepTheFan) {
    const std::vector<std::vector<Vector>> polygons = {
        {{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}},                // a bow tie
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},                // on a line
        {{0, 3, 0}, {2, -3, 0}, {-3, 1, 0}, {3, 1, 0}, {-2, -3, 0}}, // a star in one stroke
        {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, -1, 0}, {0, 4, 0}},    // an edge crossing another
        ring(maxClippedCorners / 2),                                 // too many corners to clip
    };
    for (const auto& polygon : polygons) {
        Triangles triangles;
        EXPECT_FALSE(splitPolygon(polygon, triangles));
        EXPECT_EQ(triangles, fanOf(polygon.size()));
    }
}

// A convex polygon of many corners is tested in linear time: this would not
// end in any test run if it were quadratic.
TEST(PolygonSplit, AHundredThousandCornerConvexPolygonIsAFan) {
    const unsigned count = 100'000;
    std::vector<Vector> circle;
    for (unsigned i = 0; i < count; ++i) {
        const double a = 2 * std::numbers::pi * i / count;
        circle.push_back({std::cos(a), std::sin(a), 0});
    }
    Triangles triangles;
    EXPECT_TRUE(splitPolygon(circle, triangles));
    ASSERT_EQ(triangles.size(), count - 2);
    EXPECT_EQ(triangles.back(), (CornerTriple{0, count - 2, count - 1}));
}

} // namespace polygon_split_test
} // namespace trevla
