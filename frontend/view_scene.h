#pragma once

#include "frontend/view_model.h"

namespace didodadud {

// A model with more triangles than this gets a coarse one to draw while
// the user turns it; the coarse one keeps about coarseTriangles. Mesa's
// software renderer draws 100k lit triangles in well under a tenth of a
// second on two cores.
constexpr std::uint64_t mostTurnedTriangles = 150000;
constexpr std::uint64_t coarseTriangles = 100000;

// What the view draws of one run: the full model and, for a large one, a
// coarse one (coarse_model.h) to draw while it turns; empty otherwise.
struct ViewScene {
    ViewModel full;
    ViewModel coarse;
};

// The view's scene of a run's objects.
ViewScene makeViewScene(const trevla::ObjectList& objects);

} // namespace didodadud
