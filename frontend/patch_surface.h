#pragma once

#include "core/vector.h"

#include <array>
#include <cstdint>
#include <vector>

namespace didodadud {

// Points on a bicubic Bézier patch at evenly spaced parameters: a grid of
// (columns + 1) × (rows + 1) points, row by row. u runs along a row of
// control points, v from row to row.
struct PatchGrid {
    unsigned columns = 0;
    unsigned rows = 0;
    std::vector<trevla::Vector> points;
};

// The most steps the view cuts a patch into in one direction: 2^6 = 64
// pieces, 8192 triangles a patch.
constexpr std::int32_t mostPatchSteps = 6;

// The patch of 16 control points (4 rows of 4) cut as POV-Ray cuts it:
// 2^uSteps pieces along u and 2^vSteps along v, the steps taken between 0
// and mostPatchSteps.
PatchGrid patchSurface(const std::array<trevla::Vector, 16>& controls, std::int32_t uSteps, std::int32_t vSteps);

} // namespace didodadud
