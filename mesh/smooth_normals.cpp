#include "mesh/smooth_normals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trevla {
namespace {

Vector minus(const Vector& a, const Vector& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector crossProduct(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double length(const Vector& v) {
    return std::sqrt(dot(v, v));
}

// The angle between two edges leaving a corner; 0 when one has no length.
double angleBetween(const Vector& a, const Vector& b) {
    const double la = length(a), lb = length(b);
    if (la == 0.0 || lb == 0.0)
        return 0.0;
    return std::acos(std::clamp(dot(a, b) / (la * lb), -1.0, 1.0));
}

// What the smoothing needs of each triangle: its unit face normal (zero for
// a zero-area triangle) and its angle at each corner.
struct Face {
    Vector normal;
    double angles[3] = {};
};

std::vector<Face> facesOf(const Mesh& mesh) {
    std::vector<Face> faces(mesh.triangles.size());
    for (std::size_t t = 0; t < faces.size(); ++t) {
        const auto& corners = mesh.triangles.corners(t);
        const Vector p[3] = {mesh.points[corners[0]], mesh.points[corners[1]], mesh.points[corners[2]]};
        const Vector n = crossProduct(minus(p[1], p[0]), minus(p[2], p[0]));
        const double l = length(n);
        if (l == 0.0 || !std::isfinite(l))
            continue;
        faces[t].normal = {n.x / l, n.y / l, n.z / l};
        for (unsigned k = 0; k < 3; ++k)
            faces[t].angles[k] = angleBetween(minus(p[(k + 1) % 3], p[k]), minus(p[(k + 2) % 3], p[k]));
    }
    return faces;
}

// The triangles around each point, as ranges of one list: those of point p
// from start[p] to start[p + 1].
struct PointTriangles {
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> triangles;
};

PointTriangles trianglesAroundPoints(const Mesh& mesh) {
    PointTriangles around;
    around.start.assign(mesh.points.size() + 1, 0);
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        for (std::uint32_t corner : mesh.triangles.corners(t))
            ++around.start[corner + 1];
    for (std::size_t p = 1; p < around.start.size(); ++p)
        around.start[p] += around.start[p - 1];
    around.triangles.resize(around.start.back());
    std::vector<std::uint32_t> next(around.start.begin(), around.start.end() - 1);
    for (std::size_t t = 0; t < mesh.triangles.size(); ++t)
        for (std::uint32_t corner : mesh.triangles.corners(t))
            around.triangles[next[corner]++] = static_cast<std::uint32_t>(t);
    return around;
}

bool isZero(const Vector& v) {
    return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

// Normals this close point the same way: what rounding leaves of equal ones.
constexpr double sameDirection = 1.0 - 1e-12;

struct CornerSum {
    Vector sum;
    bool otherDirection = false; // a contributing triangle's normal differs from the triangle's own
};

CornerSum sumAround(const Mesh& mesh, const std::vector<Face>& faces, const PointTriangles& around,
                    const std::vector<std::uint32_t>* groups, std::uint32_t t, std::uint32_t point, double cosLimit) {
    CornerSum result;
    const Vector& own = faces[t].normal;
    for (std::uint32_t i = around.start[point]; i < around.start[point + 1]; ++i) {
        const std::uint32_t u = around.triangles[i];
        const Face& face = faces[u];
        if (isZero(face.normal) || (groups && (*groups)[u] != (*groups)[t]))
            continue;
        const double alignment = dot(face.normal, own);
        if (alignment < cosLimit)
            continue;
        const auto& corners = mesh.triangles.corners(u);
        const unsigned k = corners[0] == point ? 0 : corners[1] == point ? 1 : 2;
        const double w = face.angles[k];
        result.sum = {result.sum.x + w * face.normal.x, result.sum.y + w * face.normal.y,
                      result.sum.z + w * face.normal.z};
        result.otherDirection = result.otherDirection || alignment < sameDirection;
    }
    return result;
}

} // namespace

void smoothFlatTriangles(Mesh& mesh, double degrees, const std::vector<std::uint32_t>* groups) {
    const std::vector<Face> faces = facesOf(mesh);
    const PointTriangles around = trianglesAroundPoints(mesh);
    const double cosLimit = std::cos(degrees * std::numbers::pi / 180.0);
    for (std::uint32_t t = 0; t < mesh.triangles.size(); ++t) {
        if (mesh.triangles.smooth(t) || isZero(faces[t].normal) || (groups && (*groups)[t] == 0))
            continue;
        Vector normals[3];
        bool anyOther = false, anyZero = false;
        for (unsigned k = 0; k < 3; ++k) {
            const CornerSum corner = sumAround(mesh, faces, around, groups, t, mesh.triangles.corners(t)[k], cosLimit);
            const double l = length(corner.sum);
            anyZero = anyZero || l == 0.0;
            anyOther = anyOther || corner.otherDirection;
            if (l != 0.0)
                normals[k] = {corner.sum.x / l, corner.sum.y / l, corner.sum.z / l};
        }
        if (anyZero || !anyOther)
            continue;
        PointTriple pooled;
        for (unsigned k = 0; k < 3; ++k)
            pooled[k] = mesh.addPoint(normals[k], 1);
        mesh.triangles.setNormals(t, pooled);
        ++mesh.smoothCount;
    }
}

} // namespace trevla
