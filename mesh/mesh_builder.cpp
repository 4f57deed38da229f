#include "mesh/mesh_builder.h"

#include "core/messages.h"
#include "core/settings.h"
#include "core/shown_text.h"
#include "mesh/smooth_normals.h"

#include <algorithm>
#include <cmath>

namespace trevla {
namespace {

bool finiteUv(const Uv& uv) {
    return std::isfinite(uv.u) && std::isfinite(uv.v);
}

bool sameCorner(const Vector& a, const Vector& b) {
    return coordinateEqual(a.x, b.x) && coordinateEqual(a.y, b.y) && coordinateEqual(a.z, b.z);
}

// A mesh keeps a reservation up to twice what it holds (and a little more):
// a file of many small meshes must not keep the room each reserved for a
// large one, and shrinking copies the triangles.
constexpr std::size_t spareTriangles = 1024;

bool reservedFarBeyond(const TriangleList& triangles) {
    return triangles.capacity() > 2 * triangles.size() + spareTriangles;
}

} // namespace

void roundVectors(Vector* vectors, unsigned count) {
    if (!settings.roundValues)
        return;
    for (unsigned i = 0; i < count; ++i)
        vectors[i] = {roundValue(vectors[i].x), roundValue(vectors[i].y), roundValue(vectors[i].z)};
}

bool isDegenerate(const Vector* vectors, bool smooth) {
    const unsigned step = smooth ? 2 : 1;
    const Vector& a = vectors[0];
    const Vector& b = vectors[step];
    const Vector& c = vectors[2 * step];
    return sameCorner(a, b) || sameCorner(a, c) || sameCorner(b, c);
}

void MeshBuilder::takeTriangle(Vector* vectors, bool smooth, const Uv* uvs) {
    roundVectors(vectors, smooth ? 6 : 3);
    if (!settings.keepDegenerate && isDegenerate(vectors, smooth)) {
        ++mesh_->degenerateCount;
        return;
    }
    mesh_->addTriangle(vectors, smooth);
    if (materialsUsed_)
        materialOf_.push_back(material_);
    if (uvs && std::all_of(uvs, uvs + 3, finiteUv))
        uvs_.take(*mesh_, uvs);
    else
        uvs_.takeNone();
    if (groupsSet_)
        groups_.resize(mesh_->triangles.size(), group_);
}

void MeshBuilder::useMaterial(const Material* material) {
    if (!material) {
        material_ = PointGroup::noPoint;
        return;
    }
    std::vector<Material>& list = mesh_->materialList;
    const auto same = [&](const Material& m) { return m.name == material->name; };
    const auto found = std::find_if(list.begin(), list.end(), same);
    material_ = static_cast<std::uint32_t>(found - list.begin());
    if (found == list.end())
        list.push_back(*material);
    if (!materialsUsed_)
        materialOf_.assign(mesh_->triangles.size(), PointGroup::noPoint);
    materialsUsed_ = true;
}

void MeshBuilder::takeIndexedPolygon(const std::vector<std::size_t>& corners, const std::vector<Vector>& positions,
                                     const std::vector<Vector>& normals, const std::vector<Uv>& uvs, bool smooth,
                                     bool textured, PolygonPlace place) {
    takePolygon(
        static_cast<unsigned>(corners.size()), smooth, textured,
        [&](unsigned k, Vector& position, Vector& normal, Uv& uv) {
            position = positions[corners[k]];
            if (smooth)
                normal = normals[corners[k]];
            if (textured)
                uv = uvs[corners[k]];
        },
        place);
}

void MeshBuilder::takeGatheredPolygon(bool smooth, bool textured, PolygonPlace place) {
    if (!splitPolygon(positions_, split_) && unsplit_++ == 0)
        firstUnsplit_ = place;
    Vector vectors[6];
    Uv uvs[3];
    for (const CornerTriple& triangle : split_) {
        for (unsigned k = 0; k < 3; ++k) {
            if (smooth) {
                vectors[2 * k] = positions_[triangle[k]];
                vectors[2 * k + 1] = normals_[triangle[k]];
            } else {
                vectors[k] = positions_[triangle[k]];
            }
            if (textured)
                uvs[k] = polygonUvs_[triangle[k]];
        }
        takeTriangle(vectors, smooth, textured ? uvs : nullptr);
    }
}

// Texture coordinates of only some triangles are no mapping: POV-Ray needs
// them for every triangle of a mesh. The line names the mesh by its number
// among the objects read.
void MeshBuilder::reportDroppedUvs() const {
    const std::string name = name_.empty() ? std::string() : " \"" + shownFileName(name_) + "\"";
    printMessage("Mesh %u%s has texture coordinates on some triangles only; they were dropped.\n",
                 objects_.size() + 1, name);
}

void MeshBuilder::reportUnsplitPolygons() const {
    if (unsplit_ == 0)
        return;
    const char* kind = firstUnsplit_.kind == PolygonPlace::Kind::Line ? "line" : "face";
    printMessage("%u polygons cross themselves, have all corners on a line or more than %u corners, and were split "
                 "as fans; the first at %s %u.\n",
                 unsplit_, maxClippedCorners, kind, firstUnsplit_.number);
}

bool MeshBuilder::finish(Origin origin) {
    Mesh& mesh = *mesh_;
    if (reservedFarBeyond(mesh.triangles))
        mesh.triangles.shrink_to_fit();
    const bool uvsDropped = uvs_.finish(mesh) == UvCollector::Outcome::Dropped;
    if (materialsUsed_)
        mesh.triangles.setMaterials(std::move(materialOf_));
    if (settings.smoothNormals)
        smoothFlatTriangles(mesh, settings.smoothDegrees, groupsSet_ ? &groups_ : nullptr);
    mesh.sortPool();
    const bool normalsApart =
        settings.optimizeNormals || settings.normalizeNormals || !settings.transformations.empty();
    if (origin == Origin::SqzRecord && mesh.smoothCount != 0 && normalsApart)
        mesh.separateNormals();
    mesh.printSummary();
    if (uvsDropped)
        reportDroppedUvs();
    reportUnsplitPolygons();
    if (mesh.triangles.empty() && origin != Origin::SqzRecord) {
        mesh_.reset();
        return false;
    }
    if (settings.optimizeNormals)
        mesh.optimizeNormalVectors();
    objects_.push_back(std::move(mesh_));
    return true;
}

} // namespace trevla
