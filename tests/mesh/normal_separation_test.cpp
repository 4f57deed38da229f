#include "core/settings.h"
#include "mesh/mesh.h"
#include "test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace trevla {
namespace {

using testing::meshFromRecord;

bool holds(const PointGroup::PointSet& set, const Point* p) {
    return std::find(set.begin(), set.end(), p) != set.end();
}

// The normal is moved by its own pointer even where the set order would
// take an equal corner point for it.
TEST(NormalSeparation, MovesTheNormalItselfNotAnEqualCorner) {
    auto read = meshFromRecord("4,\n0,0,1,0.001,0,1,1,0,0,0,1,0,\n0,1,\n0,1,2,1,3,1,\n");
    Mesh& mesh = *read;
    Point* corner = mesh.indexTable[0];
    Point* normal = mesh.indexTable[1];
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
    auto read = meshFromRecord("4,\n0,0,0,1,0,0,0,1,0,0,0,1,\n0,2,\n0,3,1,3,2,3,2,3,1,3,0,3,\n");
    Mesh& mesh = *read;
    Point* there = mesh.addPoint({0, 0, 1, 0}, 1);
    mesh.separateNormals();
    for (const Mesh::Triangle& t : mesh.triangles)
        for (const Point* n : t.normals)
            EXPECT_EQ(n, there);
    EXPECT_EQ(mesh.sets[0].size(), 3u);
    EXPECT_EQ(mesh.sets[1].size(), 1u);
    EXPECT_EQ(mesh.pointCount, 4u);
}

TEST(NormalSeparation, ACornerUsedAsNormalIsCopiedOnce) {
    auto read = meshFromRecord("3,\n0,0,1,1,0,0,0,1,0,\n0,2,\n0,0,1,0,2,0,2,0,1,0,0,0,\n");
    Mesh& mesh = *read;
    Point* a = mesh.indexTable[0];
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
