#pragma once

#include "frontend/view_model.h"

#include <string>

namespace didodadud {

// The line under the view: how many objects, triangles (and bicubic patches,
// when there are any) and points the run wrote, and their bounding box, its
// numbers to 4 significant digits whatever the locale:
//   "2 objects, 12 triangles, 8 points; box <-1, 0, -1> to <1, 1.5, 1>"
std::string viewSummary(const ViewCounts& counts);

} // namespace didodadud
