// The geometry the view draws, built from what a run wrote.

#include "frontend/coarse_model.h"
#include "frontend/view_model.h"
#include "frontend/view_normal.h"
#include "view_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace didodadud {
namespace view_model_test {

using testing::sceneOf;

const std::string cube = testing::cubeText();

trevla::Vector positionOf(const ViewModel& model, std::uint32_t index) {
    const auto& p = model.vertices[index].position;
    return {p[0] + model.centre.x, p[1] + model.centre.y, p[2] + model.centre.z};
}

void expectNear(const trevla::Vector& a, const trevla::Vector& b, double within) {
    EXPECT_NEAR(a.x, b.x, within);
    EXPECT_NEAR(a.y, b.y, within);
    EXPECT_NEAR(a.z, b.z, within);
}

TEST(ViewModel, FlatTrianglesShareTheMeshPointsAndCarryNoNormal) {
    const ViewModel model = sceneOf(cube).full;
    EXPECT_EQ(model.counts.objects, 1u);
    EXPECT_EQ(model.counts.triangles, 12u);
    EXPECT_EQ(model.counts.points, 8u);
    EXPECT_EQ(model.vertices.size(), 8u);
    EXPECT_EQ(model.drawnTriangles(), 12u);
    ASSERT_EQ(model.parts.size(), 1u);
    EXPECT_EQ(model.parts[0].count, 36u);
    EXPECT_NEAR(model.radius, std::sqrt(3.0), 1e-12);
    for (const ViewVertex& v : model.vertices) {
        EXPECT_EQ(v.normal, (std::array<std::int8_t, 4>{0, 0, 0, 0}));
        for (float c : v.position)
            EXPECT_EQ(std::abs(c), 1.0f);
    }
}

// The run's transformations come first: the points stand where they were
// written, moved by the box's centre so floats keep their precision.
TEST(ViewModel, PointsStandWhereTheRunPutThemAroundTheBoxCentre) {
    const ViewModel model = sceneOf(cube, {}, {"-s2", "-t1000000,0,-3"}).full;
    expectNear(model.centre, {1000000, 0, -3}, 1e-9);
    EXPECT_NEAR(model.radius, 2 * std::sqrt(3.0), 1e-9);
    for (std::uint32_t i = 0; i < model.vertices.size(); ++i) {
        const trevla::Vector p = positionOf(model, i);
        EXPECT_NEAR(std::abs(p.x - 1000000), 2.0, 1e-6);
        EXPECT_NEAR(std::abs(p.z + 3), 2.0, 1e-6);
    }
}

TEST(ViewModel, SmoothCornersCarryTheirOwnNormals) {
    const std::string scene = "mesh{ smooth_triangle{<0,0,0>,<0,0,-1>,<1,0,0>,<1,0,-1>,<0,1,0>,<0,1,-1>}\n"
                              "       smooth_triangle{<1,0,0>,<1,0,-2>,<1,1,0>,<0,0,-1>,<0,1,0>,<0,1,-1>}\n"
                              "       triangle{<0,0,0>,<1,0,0>,<0,0,1>} }";
    const trevla::Vector corners[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const trevla::Vector normals[] = {{0, 0, -1}, {1, 0, -1}, {0, 1, -1}, {1, 0, -2}, {0, 0, -1}, {0, 1, -1}};
    const ViewModel model = sceneOf(scene).full;
    ASSERT_EQ(model.drawnTriangles(), 3u);
    // The pool puts the triangles in an order of its own: each smooth
    // corner is found by its place.
    for (int corner = 0; corner < 6; ++corner) {
        SCOPED_TRACE(corner);
        int found = 0;
        for (std::uint32_t i = 0; i < model.indices.size(); ++i) {
            const ViewVertex& v = model.vertices[model.indices[i]];
            const trevla::Vector p = positionOf(model, model.indices[i]);
            if (v.normal != packNormal(normals[corner]) || std::abs(p.x - corners[corner].x) > 1e-6 ||
                std::abs(p.y - corners[corner].y) > 1e-6 || std::abs(p.z) > 1e-6)
                continue;
            ++found;
        }
        EXPECT_GE(found, 1);
    }
    // The flat triangle's corners carry no normal.
    int flat = 0;
    for (std::uint32_t index : model.indices)
        flat += model.vertices[index].normal == std::array<std::int8_t, 4>{0, 0, 0, 0};
    EXPECT_EQ(flat, 3);
}

std::string patchText(int uSteps, int vSteps) {
    return "bicubic_patch{ type 1 u_steps " + std::to_string(uSteps) + " v_steps " + std::to_string(vSteps) +
           " <0,0,0>,<1,0,0>,<2,0,0>,<3,0,0>, <0,0,1>,<1,0,1>,<2,0,1>,<3,0,1>,"
           " <0,0,2>,<1,0,2>,<2,0,2>,<3,0,2>, <0,0,3>,<1,0,3>,<2,0,3>,<3,0,3> }";
}

// A flat patch of control points in the plane y = 0, cut into 2^u_steps by
// 2^v_steps pieces of two triangles; the steps count up to 6.
TEST(ViewModel, PatchesAreCutAsTheirStepsSay) {
    const struct {
        int uSteps, vSteps;
        std::uint64_t triangles;
    } cases[] = {{0, 0, 2}, {2, 3, 2 * 4 * 8}, {9, 1, 2 * 64 * 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.uSteps) + " " + std::to_string(c.vSteps));
        const ViewModel model = sceneOf(patchText(c.uSteps, c.vSteps), {"-b"}).full;
        EXPECT_EQ(model.counts.patches, 1u);
        EXPECT_EQ(model.counts.triangles, 0u);
        EXPECT_EQ(model.drawnTriangles(), c.triangles);
        for (std::uint32_t i = 0; i < model.vertices.size(); ++i) {
            const trevla::Vector p = positionOf(model, i);
            EXPECT_NEAR(p.y, 0.0, 1e-6);
            EXPECT_TRUE(p.x > -1e-6 && p.x < 3 + 1e-6 && p.z > -1e-6 && p.z < 3 + 1e-6);
        }
    }
}

// A hill: the four inner control points one above the rest. Cut once each
// way, the patch's middle stands at the Bernstein weights' (3/8 + 3/8)^2
// and its corners on their control points.
TEST(ViewModel, PatchesFollowTheirControlPoints) {
    const std::string hill = "bicubic_patch{ type 1 u_steps 1 v_steps 1"
                             " <0,0,0>,<1,0,0>,<2,0,0>,<3,0,0>, <0,0,1>,<1,1,1>,<2,1,1>,<3,0,1>,"
                             " <0,0,2>,<1,1,2>,<2,1,2>,<3,0,2>, <0,0,3>,<1,0,3>,<2,0,3>,<3,0,3> }";
    const ViewModel model = sceneOf(hill, {"-b"}).full;
    ASSERT_EQ(model.vertices.size(), 9u);
    const trevla::Vector expected[] = {{0, 0, 0},   {1.5, 0, 0}, {3, 0, 0},   {0, 0, 1.5}, {1.5, 0.5625, 1.5},
                                       {3, 0, 1.5}, {0, 0, 3},   {1.5, 0, 3}, {3, 0, 3}};
    for (std::uint32_t i = 0; i < 9; ++i)
        expectNear(positionOf(model, i), expected[i], 1e-6);
}

// A fine sphere inside a cube: the coarse model keeps within
// its limit and near the surfaces, and both objects keep their parts.
TEST(CoarseModel, KeepsWithinItsLimitAndNearTheModel) {
    const ViewModel full = sceneOf(testing::sphereText(160, true) + cube).full;
    ASSERT_GT(full.drawnTriangles(), 20000u);
    const std::uint64_t limit = 2000;
    const ViewModel coarse = coarseModel(full, limit);
    EXPECT_LE(coarse.drawnTriangles(), limit);
    EXPECT_GE(coarse.drawnTriangles(), limit / 8);
    EXPECT_EQ(coarse.counts.triangles, full.counts.triangles);
    ASSERT_EQ(coarse.parts.size(), 2u);
    EXPECT_EQ(coarse.parts[0].object, 0u);
    EXPECT_EQ(coarse.parts[1].object, 1u);
    for (std::uint32_t index : coarse.indices)
        ASSERT_LT(index, coarse.vertices.size());
    for (const ViewVertex& v : coarse.vertices)
        EXPECT_LE(std::hypot(v.position[0], v.position[1], v.position[2]), coarse.radius * 1.01);
}

} // namespace view_model_test
} // namespace didodadud
