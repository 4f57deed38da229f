#include "core/settings.h"
#include "mesh/mesh.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace trevla {
namespace {

bool holds(const PointGroup::PointSet& set, const Point* p) {
    return std::find(set.begin(), set.end(), p) != set.end();
}

Mesh::Triangle smoothTriangle(Point* a, Point* b, Point* c, Point* normal) {
    Mesh::Triangle t;
    t.points = {a, b, c};
    t.normals = {normal, normal, normal};
    t.smooth = true;
    return t;
}

// The normal is moved by its own pointer even where the set order would
// take an equal corner point for it.
TEST(NormalSeparation, MovesTheNormalItselfNotAnEqualCorner) {
    Mesh mesh(false);
    Point* corner = mesh.addPoint({0, 0, 1, 0}, 0);
    Point* normal = mesh.addPoint({0.001, 0, 1, 0}, 0);
    Point* b = mesh.addPoint({1, 0, 0, 0}, 0);
    Point* c = mesh.addPoint({0, 1, 0, 0}, 0);
    mesh.triangles.push_back(smoothTriangle(corner, b, c, normal));
    mesh.smoothCount = 1;
    settings.useEpsilon = true;
    settings.epsilon = 0.01;
    mesh.separateNormals();
    EXPECT_TRUE(holds(mesh.sets[0], corner));
    EXPECT_TRUE(holds(mesh.sets[1], normal));
    EXPECT_FALSE(holds(mesh.sets[0], normal));
    EXPECT_EQ(mesh.triangles[0].normals[0], normal);
    EXPECT_EQ(mesh.pointCount, 4u);
}

// A normal that set 1 refuses gives way to the equal point there; it is
// deleted, and no triangle keeps pointing at it.
TEST(NormalSeparation, ARefusedNormalGivesWayToTheEqualPointInSetOne) {
    Mesh mesh(false);
    Point* a = mesh.addPoint({0, 0, 0, 0}, 0);
    Point* b = mesh.addPoint({1, 0, 0, 0}, 0);
    Point* c = mesh.addPoint({0, 1, 0, 0}, 0);
    Point* moved = mesh.addPoint({0, 0, 1, 0}, 0);
    Point* there = mesh.addPoint({0, 0, 1, 0}, 1);
    mesh.triangles.push_back(smoothTriangle(a, b, c, moved));
    mesh.triangles.push_back(smoothTriangle(c, b, a, moved));
    mesh.smoothCount = 2;
    mesh.separateNormals();
    for (const Mesh::Triangle& t : mesh.triangles)
        for (const Point* n : t.normals)
            EXPECT_EQ(n, there);
    EXPECT_EQ(mesh.sets[0].size(), 3u);
    EXPECT_EQ(mesh.sets[1].size(), 1u);
    EXPECT_EQ(mesh.pointCount, 4u);
}

TEST(NormalSeparation, ACornerUsedAsNormalIsCopiedOnce) {
    Mesh mesh(false);
    Point* a = mesh.addPoint({0, 0, 1, 0}, 0);
    Point* b = mesh.addPoint({1, 0, 0, 0}, 0);
    Point* c = mesh.addPoint({0, 1, 0, 0}, 0);
    mesh.triangles.push_back(smoothTriangle(a, b, c, a));
    mesh.triangles.push_back(smoothTriangle(c, b, a, a));
    mesh.smoothCount = 2;
    mesh.separateNormals();
    Point* copy = mesh.triangles[0].normals[0];
    EXPECT_NE(copy, a);
    EXPECT_TRUE(holds(mesh.sets[1], copy));
    EXPECT_EQ(mesh.triangles[1].normals[2], copy);
    EXPECT_EQ(mesh.pointCount, 4u);
    EXPECT_EQ(mesh.limits.max.z, 1.0);
}

} // namespace
} // namespace trevla
