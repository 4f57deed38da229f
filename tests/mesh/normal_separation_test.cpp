/*
 * Checks that Mesh::separateNormals moves triangle normals into set 1 of the point pool while
 * corners stay in set 0. The meshes come from SQZ1 records via meshFromRecord and from
 * MeshBuilder. Each test checks which point a triangle refers to afterwards, whether its value is
 * unchanged, and the set sizes and total point count.
 */
#include "core/settings.h"
#include "mesh/mesh.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace trevla {
namespace normal_separation_test {

using testing::setSize;

using testing::CapturedMessages;
using testing::meshFromRecord;

// Set ranges are half open: setBegin is included and setEnd is not.
bool inSet(const Mesh& mesh, unsigned set, std::uint32_t n) {
    return n >= mesh.setBegin(set) && n < mesh.setEnd(set);
}

// Exact equality, with no tolerance, because a moved point must keep its value unchanged.
bool same(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The normal is moved by its own number even where the set order would
// take an equal corner point for it.
TEST(NormalSeparation, MovesTheNormalItselfNotAnEqualCorner) {
    // The normal (0.001, 0, 1) lies within the 0.01 epsilon of the corner (0, 0, 1) on every axis,
    // so a search by value could have taken the corner for it.
    auto read = meshFromRecord("4,\n0,0,1,0.001,0,1,1,0,0,0,1,0,\n0,1,\n0,1,2,1,3,1,\n");
    Mesh& mesh = *read;
    // settings is shared state, set here before separating so the epsilon applies.
    settings.useEpsilon = true;
    settings.epsilon = 0.01;
    mesh.separateNormals();
    const Point corner{0, 0, 1};
    const Point normal{0.001, 0, 1};
    std::uint32_t n = mesh.triangles[0].normals[0];
    EXPECT_TRUE(inSet(mesh, 1, n));
    EXPECT_TRUE(same(mesh.points[n], normal));
    EXPECT_TRUE(same(mesh.points[mesh.triangles[0].points[0]], corner));
    EXPECT_TRUE(inSet(mesh, 0, mesh.triangles[0].points[0]));
    // Set 0 keeps only the three corners and the total stays 4, so the normal was moved, not
    // copied.
    EXPECT_EQ(setSize(mesh, 0), 3u);
    EXPECT_EQ(mesh.pointCount(), 4u);
}

// A normal that set 1 refuses gives way to the equal point there; it is
// removed, and no triangle keeps referring to it.
TEST(NormalSeparation, ARefusedNormalGivesWayToTheEqualPointInSetOne) {
    CapturedMessages messages;
    ObjectList objects;
    MeshBuilder builder(objects);
    builder.start();
    Vector vectors[6] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}};
    builder.takeTriangle(vectors, true);
    // Triangle 0's second normal now points at a new set-0 point equal to the other normals,
    // making set 0 hold four points.
    builder.mesh().triangles.normals(0)[1] = builder.mesh().addPoint({0, 0, 1}, 0);
    ASSERT_TRUE(builder.finish());
    const std::unique_ptr<Mesh> owned = testing::takeFirstMesh(objects);
    Mesh& mesh = *owned;
    ASSERT_EQ(setSize(mesh, 0), 4u);
    mesh.separateNormals();
    // After separation, all three normals share the single set-1 point, and with the count still 4
    // the extra set-0 point is gone.
    for (std::uint32_t n : mesh.triangles[0].normals)
        EXPECT_EQ(n, mesh.setBegin(1));
    EXPECT_EQ(setSize(mesh, 0), 3u);
    EXPECT_EQ(setSize(mesh, 1), 1u);
    EXPECT_EQ(mesh.pointCount(), 4u);
    EXPECT_TRUE(same(mesh.points[mesh.setBegin(1)], Point{0, 0, 1}));
}

// Triangle 0's first normal refers to a corner point. After separation, triangle 1's third normal
// shares the same set-1 copy, so only one point is added: 3 becomes 4.
TEST(NormalSeparation, ACornerUsedAsNormalIsCopiedOnce) {
    auto read = meshFromRecord("3,\n0,0,1,1,0,0,0,1,0,\n0,2,\n0,0,1,0,2,0,2,0,1,0,0,0,\n");
    Mesh& mesh = *read;
    const Point a = mesh.points[mesh.indexTable[0]];
    mesh.separateNormals();
    std::uint32_t copy = mesh.triangles[0].normals[0];
    EXPECT_TRUE(inSet(mesh, 1, copy));
    EXPECT_TRUE(same(mesh.points[copy], a));
    EXPECT_TRUE(inSet(mesh, 0, mesh.triangles[0].points[0]));
    EXPECT_TRUE(same(mesh.points[mesh.triangles[0].points[0]], a));
    EXPECT_EQ(mesh.triangles[1].normals[2], copy);
    EXPECT_EQ(mesh.pointCount(), 4u);
    // The copy leaves the largest z of the limits at the corners' value of 1.
    EXPECT_EQ(mesh.limits.max.z, 1.0);
}

} // namespace normal_separation_test
} // namespace trevla
