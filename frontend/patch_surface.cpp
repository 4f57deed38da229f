/*
 * Samples a bicubic Bézier patch on an even grid: evaluate weights each of the 16 control points
 * by a product of cubic Bernstein weights in u and v, and patchSurface calls it at every grid
 * point, row by row.
 */
#include "frontend/patch_surface.h"

#include <algorithm>

namespace didodadud {
namespace {

using trevla::Vector;

// The four cubic Bernstein weights at t.
std::array<double, 4> bernstein(double t) {
    const double s = 1.0 - t;
    // At t = 0.5 the weights are 1/8, 3/8, 3/8, 1/8, and for any t they sum to 1.
    return {s * s * s, 3.0 * s * s * t, 3.0 * s * t * t, t * t * t};
}

Vector evaluate(const std::array<Vector, 16>& controls, double u, double v) {
    const std::array<double, 4> bu = bernstein(u);
    const std::array<double, 4> bv = bernstein(v);
    Vector p;
    for (unsigned row = 0; row < 4; ++row)
        for (unsigned column = 0; column < 4; ++column) {
            const double w = bv[row] * bu[column];
            const Vector& c = controls[row * 4 + column];
            p.x += w * c.x;
            p.y += w * c.y;
            p.z += w * c.z;
        }
    return p;
}

// The pieces of a patch in one direction for its u_steps or v_steps.
unsigned patchPieces(std::int32_t steps) {
    // Steps of 3 give 8 pieces; a negative count gives 1, and anything above 6 gives 64.
    return 1u << std::clamp(steps, 0, mostPatchSteps);
}

} // namespace

PatchGrid patchSurface(const std::array<Vector, 16>& controls, std::int32_t uSteps, std::int32_t vSteps) {
    PatchGrid grid;
    grid.columns = patchPieces(uSteps);
    grid.rows = patchPieces(vSteps);
    grid.points.reserve((grid.columns + 1) * (grid.rows + 1));
    for (unsigned row = 0; row <= grid.rows; ++row)
        for (unsigned column = 0; column <= grid.columns; ++column)
            grid.points.push_back(evaluate(controls, double(column) / grid.columns, double(row) / grid.rows));
    return grid;
}

} // namespace didodadud
