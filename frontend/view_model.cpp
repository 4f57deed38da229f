#include "frontend/view_model.h"

#include "frontend/patch_surface.h"
#include "frontend/view_normal.h"
#include "mesh/mesh.h"
#include "patches/bpatches.h"

#include <cmath>

namespace didodadud {
namespace {

using trevla::BPatches;
using trevla::Mesh;
using trevla::Vector;

// Appends triangles to a model's vertices, each corner moved by the centre.
class VertexWriter {
  public:
    VertexWriter(ViewModel& model) : vertices_(model.vertices), centre_(model.centre) {}

    void corner(const Vector& p, const std::array<std::int8_t, 4>& normal) {
        vertices_.push_back({{static_cast<float>(p.x - centre_.x), static_cast<float>(p.y - centre_.y),
                              static_cast<float>(p.z - centre_.z)},
                             normal});
    }
    void flatTriangle(const Vector& a, const Vector& b, const Vector& c) {
        const std::array<std::int8_t, 4> normal = packNormal(faceNormal(a, b, c));
        corner(a, normal);
        corner(b, normal);
        corner(c, normal);
    }

  private:
    std::vector<ViewVertex>& vertices_;
    Vector centre_;
};

// A smooth triangle's normal that has no length takes the face's.
std::array<std::int8_t, 4> cornerNormal(const Vector& normal, const Vector& face) {
    const bool hasLength = normal.x != 0.0 || normal.y != 0.0 || normal.z != 0.0;
    return packNormal(hasLength ? normal : face);
}

void addMesh(const Mesh& mesh, VertexWriter& out) {
    const std::vector<trevla::Point>& points = mesh.points;
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
        const trevla::PointTriple& c = mesh.triangles.corners(i);
        const Vector &a = points[c[0]], &b = points[c[1]], &d = points[c[2]];
        if (!mesh.triangles.smooth(i)) {
            out.flatTriangle(a, b, d);
            continue;
        }
        const trevla::PointTriple& n = mesh.triangles.normals(i);
        const Vector face = faceNormal(a, b, d);
        out.corner(a, cornerNormal(points[n[0]], face));
        out.corner(b, cornerNormal(points[n[1]], face));
        out.corner(d, cornerNormal(points[n[2]], face));
    }
}

std::array<Vector, 16> controlPoints(const BPatches& set, const BPatches::Patch& patch) {
    std::array<Vector, 16> controls;
    for (unsigned i = 0; i < BPatches::controlPointCount; ++i)
        controls[i] = set.points[patch.controlPoints[i]];
    return controls;
}

// Each piece of a patch's grid as two flat triangles.
void addPatches(const BPatches& set, VertexWriter& out) {
    for (const BPatches::Patch& patch : set.patches) {
        const PatchGrid grid = patchSurface(controlPoints(set, patch), patch.uSteps, patch.vSteps);
        for (unsigned row = 0; row < grid.rows; ++row)
            for (unsigned column = 0; column < grid.columns; ++column) {
                out.flatTriangle(grid.at(column, row), grid.at(column + 1, row), grid.at(column + 1, row + 1));
                out.flatTriangle(grid.at(column, row), grid.at(column + 1, row + 1), grid.at(column, row + 1));
            }
    }
}

std::uint64_t patchTriangleCount(const BPatches& set) {
    std::uint64_t count = 0;
    for (const BPatches::Patch& patch : set.patches)
        count += 2ull * patchPieces(patch.uSteps) * patchPieces(patch.vSteps);
    return count;
}

void countObjects(const trevla::ObjectList& objects, ViewCounts& counts) {
    counts.objects = objects.size();
    for (const auto& object : objects) {
        if (object->limits.valid) {
            counts.box.take(object->limits.min);
            counts.box.take(object->limits.max);
        }
        if (const auto* mesh = dynamic_cast<const Mesh*>(object.get())) {
            counts.triangles += mesh->triangles.size();
            counts.points += mesh->pointCount();
        } else if (const auto* set = dynamic_cast<const BPatches*>(object.get())) {
            counts.patches += set->patches.size();
            counts.points += set->pointCount();
        }
    }
}

std::uint64_t drawnTriangleCount(const trevla::ObjectList& objects) {
    std::uint64_t count = 0;
    for (const auto& object : objects) {
        if (const auto* mesh = dynamic_cast<const Mesh*>(object.get()))
            count += mesh->triangles.size();
        else if (const auto* set = dynamic_cast<const BPatches*>(object.get()))
            count += patchTriangleCount(*set);
    }
    return count;
}

void placeCentre(ViewModel& model) {
    const trevla::Limits& box = model.counts.box;
    if (!box.valid)
        return;
    model.centre = {(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, (box.min.z + box.max.z) / 2};
    const Vector half{(box.max.x - box.min.x) / 2, (box.max.y - box.min.y) / 2, (box.max.z - box.min.z) / 2};
    model.radius = std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z);
}

} // namespace

ViewModel buildViewModel(const trevla::ObjectList& objects) {
    ViewModel model;
    countObjects(objects, model.counts);
    placeCentre(model);
    model.vertices.reserve(3 * drawnTriangleCount(objects));
    VertexWriter out(model);
    for (std::uint32_t number = 0; number < objects.size(); ++number) {
        const auto first = static_cast<std::uint32_t>(model.vertices.size());
        if (const auto* mesh = dynamic_cast<const Mesh*>(objects[number].get()))
            addMesh(*mesh, out);
        else if (const auto* set = dynamic_cast<const BPatches*>(objects[number].get()))
            addPatches(*set, out);
        const auto count = static_cast<std::uint32_t>(model.vertices.size()) - first;
        if (count != 0)
            model.parts.push_back({first, count, number});
    }
    return model;
}

} // namespace didodadud
