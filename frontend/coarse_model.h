#pragma once

#include "frontend/view_model.h"

#include <cstdint>

namespace didodadud {

// A model of at most about `mostTriangles` triangles that looks like `full`,
// for the view to draw while the user turns it: the corners are snapped to
// the centres of a grid of cubes, fine enough to keep that many triangles;
// a triangle whose corners fall into fewer than three cubes is dropped, and
// of the triangles that join the same three cubes one is kept. Each part
// stays its object's, and the triangles are flat. The counts, centre and
// radius are full's.
ViewModel coarseModel(const ViewModel& full, std::uint64_t mostTriangles);

} // namespace didodadud
