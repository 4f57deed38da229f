#include "mesh/polygon_split.h"

#include <cmath>

namespace trevla {
namespace {

struct Point2 {
    double u = 0.0;
    double v = 0.0;
};

// The Newell normal: its length is twice the polygon's area, its direction
// the side from which the corners run counter-clockwise.
Vector newellNormal(std::span<const Vector> corners) {
    Vector n;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector& a = corners[i];
        const Vector& b = corners[(i + 1) % corners.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// The corners projected on the coordinate plane the normal stands most
// upright on, turned so the polygon runs counter-clockwise there.
std::vector<Point2> project(std::span<const Vector> corners, const Vector& n) {
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    std::vector<Point2> points(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vector& c = corners[i];
        if (az >= ax && az >= ay)
            points[i] = {c.x, n.z >= 0 ? c.y : -c.y};
        else if (ax >= ay)
            points[i] = {c.y, n.x >= 0 ? c.z : -c.z};
        else
            points[i] = {c.z, n.y >= 0 ? c.x : -c.x};
    }
    return points;
}

double cross(const Point2& a, const Point2& b, const Point2& c) {
    return (b.u - a.u) * (c.v - a.v) - (b.v - a.v) * (c.u - a.u);
}

double length(const Point2& a, const Point2& b) {
    return std::hypot(b.u - a.u, b.v - a.v);
}

// The outline without corners equal to the one before them: the ring the
// shape tests walk.
std::vector<std::uint32_t> distinctRing(const std::vector<Point2>& p) {
    std::vector<std::uint32_t> ring;
    for (std::uint32_t i = 0; i < p.size(); ++i)
        if (ring.empty() || p[i].u != p[ring.back()].u || p[i].v != p[ring.back()].v)
            ring.push_back(i);
    while (ring.size() > 1 && p[ring.back()].u == p[ring.front()].u && p[ring.back()].v == p[ring.front()].v)
        ring.pop_back();
    return ring;
}

// How often the sign of the values changes around the cycle, zeros passed
// over.
unsigned signChanges(const std::vector<double>& values) {
    unsigned changes = 0;
    int first = 0, last = 0;
    for (double value : values) {
        const int sign = value > 0 ? 1 : value < 0 ? -1 : 0;
        if (sign == 0)
            continue;
        if (first == 0)
            first = sign;
        else if (sign != last)
            ++changes;
        last = sign;
    }
    return changes + (last != 0 && last != first ? 1 : 0);
}

// Convex: no corner turns clockwise (beyond what rounding gives a straight
// corner), and the outline turns once around: the edges' directions then
// change the sign of each coordinate at most twice, where a polygon that
// winds twice (a star drawn in one stroke) changes it four times.
bool isConvex(const std::vector<Point2>& p, const std::vector<std::uint32_t>& ring) {
    const std::size_t n = ring.size();
    std::vector<double> du(n), dv(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Point2& a = p[ring[(i + n - 1) % n]];
        const Point2& b = p[ring[i]];
        const Point2& c = p[ring[(i + 1) % n]];
        if (cross(a, b, c) < -1e-12 * length(a, b) * length(b, c))
            return false;
        du[i] = c.u - b.u;
        dv[i] = c.v - b.v;
    }
    return signChanges(du) <= 2 && signChanges(dv) <= 2;
}

// Whether segments ab and cd cross at a point inside both.
bool segmentsCross(const Point2& a, const Point2& b, const Point2& c, const Point2& d) {
    const double d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether two edges of the ring that share no corner cross.
bool crossesItself(const std::vector<Point2>& p, const std::vector<std::uint32_t>& ring) {
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            if (segmentsCross(p[ring[i]], p[ring[i + 1]], p[ring[j]], p[ring[(j + 1) % n]]))
                return true;
        }
    return false;
}

void fan(std::size_t count, std::vector<CornerTriple>& triangles) {
    for (std::uint32_t i = 1; i + 1 < count; ++i)
        triangles.push_back({0, i, i + 1});
}

bool inside(const Point2& p, const Point2& a, const Point2& b, const Point2& c) {
    return cross(a, b, p) >= 0.0 && cross(b, c, p) >= 0.0 && cross(c, a, p) >= 0.0;
}

// Whether the corner `at` of the remaining outline is an ear: it turns
// counter-clockwise, and no other remaining corner lies in its triangle
// (corners equal to one of its own do not count).
bool isEar(const std::vector<Point2>& p, const std::vector<std::uint32_t>& prev, const std::vector<std::uint32_t>& next,
           std::uint32_t at) {
    const Point2& a = p[prev[at]];
    const Point2& b = p[at];
    const Point2& c = p[next[at]];
    if (cross(a, b, c) <= 0.0)
        return false;
    for (std::uint32_t k = next[next[at]]; k != prev[at]; k = next[k]) {
        const Point2& q = p[k];
        const bool shared = (q.u == a.u && q.v == a.v) || (q.u == b.u && q.v == b.v) || (q.u == c.u && q.v == c.v);
        if (!shared && inside(q, a, b, c))
            return false;
    }
    return true;
}

// Ear clipping over the ring; false when a full round finds no ear.
bool clipEars(const std::vector<Point2>& p, const std::vector<std::uint32_t>& ring,
              std::vector<CornerTriple>& triangles) {
    const auto n = static_cast<std::uint32_t>(ring.size());
    std::vector<std::uint32_t> prev(p.size()), next(p.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        prev[ring[i]] = ring[(i + n - 1) % n];
        next[ring[i]] = ring[(i + 1) % n];
    }
    std::uint32_t at = ring[0];
    for (std::uint32_t left = n, tried = 0; left > 3;) {
        if (isEar(p, prev, next, at)) {
            triangles.push_back({prev[at], at, next[at]});
            next[prev[at]] = next[at];
            prev[next[at]] = prev[at];
            at = next[at];
            --left;
            tried = 0;
        } else if (++tried > left) {
            return false;
        } else {
            at = next[at];
        }
    }
    triangles.push_back({prev[at], at, next[at]});
    return true;
}

} // namespace

bool splitPolygon(std::span<const Vector> corners, std::vector<CornerTriple>& triangles) {
    triangles.clear();
    const Vector normal = newellNormal(corners);
    const bool flat = normal.x == 0.0 && normal.y == 0.0 && normal.z == 0.0;
    const std::vector<Point2> points = flat ? std::vector<Point2>() : project(corners, normal);
    const std::vector<std::uint32_t> ring = flat ? std::vector<std::uint32_t>() : distinctRing(points);
    if (corners.size() == 3 || (ring.size() >= 3 && isConvex(points, ring))) {
        fan(corners.size(), triangles);
        return true;
    }
    if (ring.size() >= 3 && ring.size() <= maxClippedCorners && !crossesItself(points, ring) &&
        clipEars(points, ring, triangles))
        return true;
    triangles.clear();
    fan(corners.size(), triangles);
    return false;
}

} // namespace trevla
