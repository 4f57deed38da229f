#pragma once

#include "core/vector.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace trevla {

using CornerTriple = std::array<std::uint32_t, 3>;

// Splits a polygon of three or more corners into triangles that cover
// exactly the polygon, each given by its corners' positions in the polygon
// and wound as the polygon is. A polygon that is convex in the plane of its
// Newell normal (a corner whose edges run straight counts as convex) is
// split as a fan from its first corner: (0, 1, 2), (0, 2, 3), … Any other
// is split by ear clipping in that plane. A polygon that cannot be split
// inside its outline (it crosses itself, or its corners lie on a line), or
// is not convex and has more than maxClippedCorners corners, is given as
// the fan, and the result is false.
// The convexity test is linear in the corners; the crossing test and ear
// clipping are quadratic and more, hence the bound, far beyond the faces
// of real models.
constexpr std::size_t maxClippedCorners = 1000;
bool splitPolygon(std::span<const Vector> corners, std::vector<CornerTriple>& triangles);

} // namespace trevla
