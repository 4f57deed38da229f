#pragma once

#include "core/vector.h"

#include <array>
#include <cstdint>

namespace didodadud {

// A smooth triangle's normal as the view's vertices keep it: unit length
// scaled to 127 in signed bytes. A normal without length (or not finite)
// becomes zero, which the view takes for flat: the face's own normal.
std::array<std::int8_t, 4> packNormal(const trevla::Vector& direction);

} // namespace didodadud
