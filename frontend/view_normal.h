#pragma once

#include "core/vector.h"

#include <array>
#include <cstdint>

namespace didodadud {

// A direction as the view's vertices keep it: unit length scaled to 127 in
// signed bytes. A direction without length (a degenerate triangle's face)
// becomes +z, which only a triangle without area gets, and that draws
// nothing.
std::array<std::int8_t, 4> packNormal(const trevla::Vector& direction);

// The normal of the face through a, b and c, of any length.
trevla::Vector faceNormal(const trevla::Vector& a, const trevla::Vector& b, const trevla::Vector& c);

} // namespace didodadud
