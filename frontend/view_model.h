#pragma once

#include "core/limits.h"
#include "core/object.h"

#include <array>
#include <cstdint>
#include <vector>

namespace didodadud {

// One corner of a drawn triangle: its place relative to the model's centre
// and its normal, scaled to 127 (the length a signed byte holds). 16 bytes,
// as the view's vertex buffer takes it.
struct ViewVertex {
    std::array<float, 3> position;
    std::array<std::int8_t, 4> normal; // x, y, z and a byte of padding
};

// The triangles of one object: a run of consecutive vertices.
struct ViewPart {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint32_t object = 0; // its number among the run's objects, for its colour
};

// What the objects of a run hold, as the line under the view tells it.
struct ViewCounts {
    std::uint64_t objects = 0;
    std::uint64_t triangles = 0;
    std::uint64_t patches = 0;
    std::uint64_t points = 0;
    trevla::Limits box;
};

// The geometry the view draws: every triangle as three vertices of its own,
// in POV-Ray's coordinates (y up, left-handed) moved so the box's centre is
// the origin, which keeps float precision for models far from the origin.
struct ViewModel {
    std::vector<ViewVertex> vertices;
    std::vector<ViewPart> parts;
    ViewCounts counts;
    trevla::Vector centre;
    // Half the diagonal of the box: a sphere of this radius around the
    // origin holds the whole model.
    double radius = 0.0;

    std::uint64_t drawnTriangles() const { return vertices.size() / 3; }
};

// The model of a run's objects as they stand: flat triangles carry their
// face's normal, smooth ones their own normals, bicubic patches are cut
// into triangles as their u_steps and v_steps say (patch_surface.h).
// Objects of another kind are counted and not drawn.
ViewModel buildViewModel(const trevla::ObjectList& objects);

} // namespace didodadud
