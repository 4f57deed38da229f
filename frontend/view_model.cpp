#include "frontend/view_model.h"

#include "frontend/patch_surface.h"
#include "frontend/view_normal.h"
#include "mesh/mesh.h"
#include "patches/bpatches.h"

#include <cmath>
#include <unordered_map>

namespace didodadud {
namespace {

using trevla::BPatches;
using trevla::Mesh;
using trevla::Vector;

constexpr std::array<std::int8_t, 4> flatNormal{0, 0, 0, 0};

// Appends points and triangles to a model, each point moved by the centre.
class ModelWriter {
  public:
    explicit ModelWriter(ViewModel& model) : model_(model) {}

    std::uint32_t nextPoint() const { return static_cast<std::uint32_t>(model_.vertices.size()); }
    void point(const Vector& p, const std::array<std::int8_t, 4>& normal) {
        const Vector& c = model_.centre;
        model_.vertices.push_back(
            {{static_cast<float>(p.x - c.x), static_cast<float>(p.y - c.y), static_cast<float>(p.z - c.z)}, normal});
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        model_.indices.insert(model_.indices.end(), {a, b, c});
    }

  private:
    ViewModel& model_;
};

// The points of a mesh's corners, each made the first time a triangle uses
// it, so the points of neighbouring triangles stand near each other in the
// model as they come near each other in the list of triangles: the
// renderer then finds most of a triangle's points among those it has just
// worked on. A flat corner is a point of the pool; a smooth corner is a
// pair of a point and a normal.
class CornerPoints {
  public:
    CornerPoints(const Mesh& mesh, ModelWriter& out)
        : points_(mesh.points), out_(out), flat_(mesh.points.size(), unmade) {}
    std::uint32_t flat(std::uint32_t corner) {
        if (flat_[corner] == unmade) {
            flat_[corner] = out_.nextPoint();
            out_.point(points_[corner], flatNormal);
        }
        return flat_[corner];
    }
    std::uint32_t smooth(std::uint32_t corner, std::uint32_t normal) {
        const auto [place, added] = smooth_.try_emplace(std::uint64_t(corner) << 32 | normal, out_.nextPoint());
        if (added)
            out_.point(points_[corner], packNormal(points_[normal]));
        return place->second;
    }

  private:
    static constexpr std::uint32_t unmade = 0xFFFFFFFFu;
    const std::vector<trevla::Point>& points_;
    ModelWriter& out_;
    std::vector<std::uint32_t> flat_;
    std::unordered_map<std::uint64_t, std::uint32_t> smooth_;
};

void addMesh(const Mesh& mesh, ModelWriter& out) {
    CornerPoints points(mesh, out);
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
        const trevla::PointTriple& c = mesh.triangles.corners(i);
        if (!mesh.triangles.smooth(i)) {
            out.triangle(points.flat(c[0]), points.flat(c[1]), points.flat(c[2]));
            continue;
        }
        const trevla::PointTriple& n = mesh.triangles.normals(i);
        out.triangle(points.smooth(c[0], n[0]), points.smooth(c[1], n[1]), points.smooth(c[2], n[2]));
    }
}

std::array<Vector, 16> controlPoints(const BPatches& set, const BPatches::Patch& patch) {
    std::array<Vector, 16> controls;
    for (unsigned i = 0; i < BPatches::controlPointCount; ++i)
        controls[i] = set.points[patch.controlPoints[i]];
    return controls;
}

// Each piece of a patch's grid as two flat triangles.
void addPatches(const BPatches& set, ModelWriter& out) {
    for (const BPatches::Patch& patch : set.patches) {
        const PatchGrid grid = patchSurface(controlPoints(set, patch), patch.uSteps, patch.vSteps);
        const std::uint32_t base = out.nextPoint();
        for (const Vector& p : grid.points)
            out.point(p, flatNormal);
        const std::uint32_t rowLength = grid.columns + 1;
        for (std::uint32_t row = 0; row < grid.rows; ++row)
            for (std::uint32_t column = 0; column < grid.columns; ++column) {
                const std::uint32_t corner = base + row * rowLength + column;
                out.triangle(corner, corner + 1, corner + rowLength + 1);
                out.triangle(corner, corner + rowLength + 1, corner + rowLength);
            }
    }
}

void countObjects(const trevla::ObjectList& objects, ViewCounts& counts) {
    counts.objects = objects.size();
    for (const auto& object : objects) {
        counts.box.take(object->limits);
        if (const auto* mesh = dynamic_cast<const Mesh*>(object.get())) {
            counts.triangles += mesh->triangles.size();
            counts.points += mesh->pointCount();
        } else if (const auto* set = dynamic_cast<const BPatches*>(object.get())) {
            counts.patches += set->patches.size();
            counts.points += set->pointCount();
        }
    }
}

// Room for the flat points and the triangles; smooth corners and patches
// take more as they come.
void reserve(const trevla::ObjectList& objects, ViewModel& model) {
    std::uint64_t points = 0, triangles = 0;
    for (const auto& object : objects)
        if (const auto* mesh = dynamic_cast<const Mesh*>(object.get())) {
            points += mesh->pointCount();
            triangles += mesh->triangles.size();
        }
    model.vertices.reserve(points);
    model.indices.reserve(3 * triangles);
}

void placeCentre(ViewModel& model) {
    const trevla::Limits& box = model.counts.box;
    if (!box.valid)
        return;
    model.centre = box.centre();
    const Vector half{(box.max.x - box.min.x) / 2, (box.max.y - box.min.y) / 2, (box.max.z - box.min.z) / 2};
    model.radius = std::sqrt(half.x * half.x + half.y * half.y + half.z * half.z);
}

} // namespace

ViewModel buildViewModel(const trevla::ObjectList& objects) {
    ViewModel model;
    countObjects(objects, model.counts);
    placeCentre(model);
    reserve(objects, model);
    ModelWriter out(model);
    for (std::uint32_t number = 0; number < objects.size(); ++number) {
        const auto first = static_cast<std::uint32_t>(model.indices.size());
        if (const auto* mesh = dynamic_cast<const Mesh*>(objects[number].get()))
            addMesh(*mesh, out);
        else if (const auto* set = dynamic_cast<const BPatches*>(objects[number].get()))
            addPatches(*set, out);
        const auto count = static_cast<std::uint32_t>(model.indices.size()) - first;
        if (count != 0)
            model.parts.push_back({first, count, number});
    }
    return model;
}

} // namespace didodadud
