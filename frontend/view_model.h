#pragma once

#include "core/limits.h"
#include "core/object.h"

#include <array>
#include <cstdint>
#include <vector>

namespace didodadud {

// A point of the drawn triangles: its place relative to the model's centre
// and, at a corner of a smooth triangle, its normal scaled to 127 (the
// length a signed byte holds). A zero normal marks a point of flat
// triangles, whose face's normal is worked out where it is drawn. 16 bytes,
// as the view's vertex buffer takes it.
struct ViewVertex {
    std::array<float, 3> position;
    std::array<std::int8_t, 4> normal; // x, y, z and a byte of padding
};

// The triangles of one object: a run of consecutive indices, three a
// triangle.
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

// The geometry the view draws: points shared by the triangles that meet
// there, as the objects share them, and each triangle as three indices of
// points, in POV-Ray's coordinates (y up, left-handed) moved so the box's
// centre is the origin, which keeps float precision for models far from
// the origin.
struct ViewModel {
    std::vector<ViewVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<ViewPart> parts;
    ViewCounts counts;
    trevla::Vector centre;
    // Half the diagonal of the box: a sphere of this radius around the
    // origin holds the whole model.
    double radius = 0.0;

    std::uint64_t drawnTriangles() const { return indices.size() / 3; }
};

// The radius the view takes for a model: one without extent (one point) is
// seen as if it had radius 1.
inline double seenRadius(double radius) {
    return radius > 0.0 ? radius : 1.0;
}

// The model of a run's objects as they stand: flat triangles share their
// mesh's points, the corners of smooth ones are points with their own
// normals, bicubic patches are cut into flat triangles as their u_steps and
// v_steps say (patch_surface.h). Objects of another kind are counted and
// not drawn.
ViewModel buildViewModel(const trevla::ObjectList& objects);

} // namespace didodadud
