#pragma once

#include <cstdint>

namespace trevla {

// The open edge of a strip: its last two corners (d, then e) by point
// number, and their normals in a smooth strip.
struct StripEdge {
    std::uint32_t d, e, nd, ne;
};

// What a triangle adds to a strip: its third corner and that corner's normal.
struct StripStep {
    std::uint32_t corner = 0;
    std::uint32_t normal = 0;
};

// Whether a triangle with these corners (and normals, null in a flat strip)
// continues the strip across the open edge. Of the six ways the edge can
// lie in the triangle, the last that holds decides; in a smooth strip its
// normals must also agree with the edge's.
bool continuesStrip(const std::uint32_t* corners, const std::uint32_t* normals, const StripEdge& edge, StripStep& step);

} // namespace trevla
