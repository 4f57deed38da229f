/*
 * Checks the Mesh transformations rotate, mirrorOrSwap, scale, translate, center and scaleToBound
 * by three things: the points they change in place, the normals they turn or leave alone, and the
 * limits box they keep in step. Each test builds a BoxMesh, holds pointers into its point pool,
 * runs one transformation and compares the pointed-to coordinates and the limits. Tests that
 * switch on settings.useEpsilon rely on the settings being reset before every test.
 */
#include "core/settings.h"
#include "mesh/mesh.h"
#include "test_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace trevla {
namespace point_transform_test {

using testing::CapturedMessages;

// A quarter turn in radians.
constexpr double halfPi = 1.5707963267948966;

// A mesh with one smooth triangle whose corners span the given box corners
// (and a third corner between them) and whose normals are all `normal`.
struct BoxMesh {
    Mesh mesh{false};
    // Into the pool, whose points transformations change in place.
    Point* low;
    Point* high;
    Point* normal;

    // The six vectors alternate position and normal, so the triangle's corners are min, max and
    // <min.x, max.y, min.z>. Pointers are taken only after sortPool, through the triangle's
    // indices, so they lead to each point's place in the sorted pool.
    BoxMesh(Vector min, Vector max, Vector n = {1, 0, 0}) {
        const Vector vectors[6] = {min, n, max, n, {min.x, max.y, min.z}, n};
        mesh.addTriangle(vectors, true);
        mesh.sortPool();
        low = &mesh.points[mesh.triangles[0].points[0]];
        high = &mesh.points[mesh.triangles[0].points[1]];
        normal = &mesh.points[mesh.triangles[0].normals[0]];
    }
};

// With the default tolerance of zero, EXPECT_NEAR passes only on exact equality.
void expectVector(const Vector& actual, const Vector& expected, double tolerance = 0.0) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(PointTransform, RotationTurnsPositionsAboutTheAxisAndNormalsAboutItsDirection) {
    BoxMesh box({2, 0, 0}, {3, 1, 1});
    // The axis runs through <1,0,0> in direction z. low <2,0,0> lies <1,0,0> from the axis; a
    // quarter turn makes that <0,1,0>, so low lands on <1,1,0>. The normal <1,0,0> turns about the
    // direction alone, to <0,1,0>. max <3,1,1> lands on <0,2,1> and the third corner on <0,1,0>,
    // giving limits <0,1,0> to <1,2,1>.
    EXPECT_TRUE(box.mesh.rotate(halfPi, {1, 0, 0}, {1, 0, 1}, false));
    expectVector(*box.low, {1, 1, 0}, 1e-12);
    expectVector(*box.normal, {0, 1, 0}, 1e-12);
    expectVector(box.mesh.limits.min, {0, 1, 0}, 1e-12);
    expectVector(box.mesh.limits.max, {1, 2, 1}, 1e-12);
}

TEST(PointTransform, EqualAxisPointsRefuseTheRotation) {
    CapturedMessages messages;
    BoxMesh box({2, 0, 0}, {3, 1, 1});
    EXPECT_FALSE(box.mesh.rotate(1.0, {1, 2, 3}, {1, 2, 3}, false));
    EXPECT_EQ(messages.lines, std::vector<std::string>{"Points are equal. No rotation made."});
    // A refused rotation leaves the points exactly as they were.
    expectVector(*box.low, {2, 0, 0});
    settings.useEpsilon = true;
    settings.epsilon = 0.5;
    // With epsilon 0.5, points 0.25 apart in each coordinate count as equal, so this rotation is
    // refused too and a second message is printed.
    EXPECT_FALSE(box.mesh.rotate(1.0, {0, 0, 0}, {0.25, 0.25, 0.25}, true));
    EXPECT_EQ(messages.lines.size(), 2u);
}

// The matrix of one rotation is never reused for another axis, even one
// within epsilon of it.
TEST(PointTransform, RotationAboutANearbyAxisIsComputedAfresh) {
    settings.useEpsilon = true;
    settings.epsilon = 0.5;
    BoxMesh first({1, 0, 0}, {2, 1, 1});
    first.mesh.rotate(halfPi, {0, 0, 0}, {0, 0, 1}, false);
    BoxMesh second({1, 0, 0}, {2, 1, 1});
    second.mesh.rotate(halfPi, {0, 0, 0}, {0, 0.1, 1}, false);
    BoxMesh reference({1, 0, 0}, {2, 1, 1});
    settings.useEpsilon = false;
    // The reference turns about the same tilted axis with epsilon off, so it shows what a freshly
    // computed matrix gives.
    reference.mesh.rotate(halfPi, {0, 0, 0}, {0, 0.1, 1}, false);
    expectVector(*first.low, {0, 1, 0}, 1e-12);
    expectVector(*second.low, *reference.low);
    // A z of more than 0.05 shows that the tilt of the axis took effect, rather than the z-axis
    // turn used for first.
    EXPECT_GT(std::fabs(second.low->z), 0.05);
}

TEST(PointTransform, TinyAndHugeAxisDirectionsAreScaledFirst) {
    // Squared, these lengths give 1e-400 and 1e400, outside the range of a double. The turn must
    // still be the quarter turn about z, and the normal must stay finite.
    for (double length : {1e-200, 1e200}) {
        BoxMesh box({2, 0, 0}, {3, 1, 1});
        EXPECT_TRUE(box.mesh.rotate(halfPi, {1, 0, 0}, {1, 0, length}, false));
        expectVector(*box.low, {1, 1, 0}, 1e-12);
        EXPECT_TRUE(std::isfinite(box.normal->x));
    }
}

TEST(PointTransform, MirrorExchangesTheLimitsAndTurnsNormals) {
    BoxMesh box({-1, 0, 0}, {3, 1, 1}, {1, 2, 3});
    // Mirroring in x maps the corners to <1,0,0>, <-3,1,1> and <1,1,0>. The old max.x 3 becomes
    // min.x -3, and the old min.x -1 becomes max.x 1. Only the normal's x changes sign.
    box.mesh.mirrorOrSwap('x', 'x', false);
    expectVector(box.mesh.limits.min, {-3, 0, 0});
    expectVector(box.mesh.limits.max, {1, 1, 1});
    expectVector(*box.normal, {-1, 2, 3});
}

TEST(PointTransform, SwapExchangesCoordinatesEverywhere) {
    BoxMesh box({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    // Swapping x and z maps max <4,5,6> to <6,5,4> and the third corner <1,5,3> to <3,5,1>;
    // normals are swapped the same way.
    box.mesh.mirrorOrSwap('x', 'z', false);
    expectVector(*box.low, {3, 2, 1});
    expectVector(*box.normal, {9, 8, 7});
    expectVector(box.mesh.limits.min, {3, 2, 1});
    expectVector(box.mesh.limits.max, {6, 5, 4});
}

TEST(PointTransform, NegativeScaleExchangesTheLimitsAndReversesNormals) {
    BoxMesh box({0, 0, 0}, {1, 2, 3}, {0, 0, 1});
    // Scaling by -2 maps max <1,2,3> to <-2,-4,-6> and the third corner <0,2,0> to <0,-4,0>, so
    // the old maximum becomes the new minimum. The normal is reversed but keeps length 1.
    box.mesh.scale(-2, false);
    expectVector(box.mesh.limits.min, {-2, -4, -6});
    expectVector(box.mesh.limits.max, {0, 0, 0});
    expectVector(*box.high, {-2, -4, -6});
    expectVector(*box.normal, {0, 0, -1});
    // A positive factor leaves the already reversed normal as it is.
    box.mesh.scale(3, false);
    expectVector(*box.normal, {0, 0, -1});
}

TEST(PointTransform, TranslationLeavesNormals) {
    BoxMesh box({0, 0, 0}, {1, 2, 3}, {0, 0, 1});
    // Every point moves by <1,2,3>; the normal does not.
    box.mesh.translate({1, 2, 3}, false);
    expectVector(box.mesh.limits.min, {1, 2, 3});
    expectVector(box.mesh.limits.max, {2, 4, 6});
    expectVector(*box.normal, {0, 0, 1});
}

TEST(PointTransform, CenterAndBottomCenter) {
    BoxMesh centered({-1, 2, -3}, {1, 4, 3});
    // The box <-1,2,-3> to <1,4,3> has centre <0,3,0>, so centering moves min to <-1,-1,-3>.
    centered.mesh.center(false, false);
    expectVector(centered.mesh.limits.min, {-1, -1, -3});
    BoxMesh bottom({-1, 2, -3}, {1, 4, 3});
    // With true, y is shifted so the box's bottom rests at y = 0, while x and z are centred as
    // before.
    bottom.mesh.center(true, false);
    expectVector(bottom.mesh.limits.min, {-1, 0, -3});
    expectVector(bottom.mesh.limits.max, {1, 2, 3});
}

TEST(PointTransform, ScaleToBoundCentersThenScalesTheLargestExtent) {
    CapturedMessages messages;
    BoxMesh box({0, 0, 0}, {4, 1, 2});
    // The box <0,0,0> to <4,1,2> is first moved by minus its centre <2,0.5,1>. Its largest extent,
    // 4 in x, is then scaled to the bound 2 by 2/4 = 0.5.
    EXPECT_TRUE(box.mesh.scaleToBound(2, true));
    expectVector(box.mesh.limits.min, {-1, -0.25, -0.5});
    expectVector(box.mesh.limits.max, {1, 0.25, 0.5});
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Translating mesh by <-2,-0.5,-1>", "Scaling mesh by 0.5"}));
}

TEST(PointTransform, ScaleToBoundRefusesAnObjectWithoutExtent) {
    CapturedMessages messages;
    BoxMesh point({1, 1, 1}, {1, 1, 1});
    // A box of zero size cannot be scaled to any bound, and the point stays where it was.
    EXPECT_FALSE(point.mesh.scaleToBound(2, true));
    expectVector(*point.low, {1, 1, 1});
    Mesh empty(false);
    // A mesh with no points gets the same refusal as one whose corners all coincide.
    EXPECT_FALSE(empty.scaleToBound(2, true));
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Can't scale to a bound: the mesh has no extent",
                                                        "Can't scale to a bound: the mesh has no extent"}));
}

TEST(PointTransform, LimitsOfANewObjectAreZeros) {
    CapturedMessages messages;
    Mesh mesh(false);
    // Before any point is added, printLimits reports both corners as zeros.
    mesh.printLimits("Limits");
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Limits:", "  Min = <0, 0, 0>", "  Max = <0, 0, 0>"}));
}

} // namespace point_transform_test
} // namespace trevla
