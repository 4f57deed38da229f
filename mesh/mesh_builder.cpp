#include "mesh/mesh_builder.h"

#include "core/messages.h"
#include "core/settings.h"
#include "core/shown_text.h"
#include "mesh/smooth_normals.h"

#include <algorithm>
#include <cmath>
#include <span>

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

std::size_t ColourKeyHash::operator()(const ColourKey& key) const {
    const std::hash<double> hash;
    std::size_t h = hash(key.colour.r);
    for (double value : {key.colour.g, key.colour.b, key.opacity})
        h = h * 0x9e3779b97f4a7c15u + hash(value);
    return h;
}

void MeshBuilder::takeTriangle(Vector* vectors, bool smooth, const Uv* uvs, const std::uint32_t* colours,
                               const std::uint32_t* uvPlaces) {
    roundVectors(vectors, smooth ? 6 : 3);
    if (!settings.keepDegenerate && isDegenerate(vectors, smooth)) {
        ++mesh_->degenerateCount;
        return;
    }
    if (uvs)
        for (unsigned k = 0; k < 3; ++k)
            mesh_->uvs.prefetch(uvs[k]);
    mesh_->addTriangle(vectors, smooth);
    if (materialsUsed_)
        materialOf_.push_back(material_);
    if (colours || !colourNumbers_.empty())
        takeColours(colours);
    takeUvs(uvs, uvPlaces);
    if (groupsSet_)
        groups_.resize(mesh_->triangles.size(), group_);
}

// The texture coordinates of the triangle just appended: a triangle with a
// pair that is not finite has none (a reader's list holds finite pairs
// only).
void MeshBuilder::takeUvs(const Uv* uvs, const std::uint32_t* places) {
    if (places) {
        uvs_.takePlaced(*mesh_, places, *uvList_);
    } else if (uvs && std::all_of(uvs, uvs + 3, finiteUv)) {
        uvs_.take(*mesh_, uvs);
    } else {
        uvs_.takeNone();
    }
}

void MeshBuilder::releaseUvList() {
    if (mesh_)
        uvs_.settle(*mesh_);
    uvList_ = nullptr;
}

// The colour numbers of the triangle just appended; the triangles before the
// first with colours get none.
void MeshBuilder::takeColours(const std::uint32_t* colours) {
    constexpr std::uint32_t none = PointGroup::noPoint;
    colourNumbers_.resize(mesh_->triangles.size() - 1, PointTriple{none, none, none});
    colourNumbers_.push_back(colours ? PointTriple{colours[0], colours[1], colours[2]} : PointTriple{none, none, none});
}

std::uint32_t MeshBuilder::colourNumber(const Colour& colour, double opacity) {
    std::vector<Material>& list = mesh_->materialList;
    const auto [found, added] = colourOf_.try_emplace({colour, opacity}, static_cast<std::uint32_t>(list.size()));
    if (added) {
        Material& m = list.emplace_back();
        m.colour = colour;
        m.opacity = opacity;
    }
    return found->second;
}

void MeshBuilder::useMaterial(const Material* material) {
    if (!material) {
        material_ = PointGroup::noPoint;
        return;
    }
    std::vector<Material>& list = mesh_->materialList;
    const auto [found, added] = materialByName_.try_emplace(material->name, static_cast<std::uint32_t>(list.size()));
    material_ = found->second;
    if (added)
        list.push_back(*material);
    if (!materialsUsed_)
        materialOf_.assign(mesh_->triangles.size(), PointGroup::noPoint);
    materialsUsed_ = true;
}

void MeshBuilder::takeIndexedPolygon(const std::vector<std::size_t>& corners, const std::vector<Vector>& positions,
                                     const std::vector<Vector>& normals, const std::vector<Uv>& uvs, bool smooth,
                                     bool textured, PolygonPlace place) {
    takePolygon(
        static_cast<unsigned>(corners.size()), {smooth, textured, false},
        [&](unsigned k, PolygonCorner& corner) {
            corner.position = positions[corners[k]];
            if (smooth)
                corner.normal = normals[corners[k]];
            if (textured)
                corner.uv = uvs[corners[k]];
        },
        place);
}

void MeshBuilder::takeGatheredPolygon(CornerParts parts, PolygonPlace place) {
    positions_.resize(polygon_.size());
    for (std::size_t k = 0; k < polygon_.size(); ++k)
        positions_[k] = polygon_[k].position;
    if (!splitPolygon(positions_, split_) && unsplit_++ == 0)
        firstUnsplit_ = place;
    for (const CornerTriple& triangle : split_)
        takeCorners(parts, triangle);
}

// Takes the triangle of the gathered polygon's corners `triangle`.
void MeshBuilder::takeCorners(CornerParts parts, const CornerTriple& triangle) {
    const unsigned step = parts.smooth ? 2 : 1;
    Vector vectors[6];
    Uv uvs[3];
    std::uint32_t places[3];
    std::uint32_t colours[3];
    for (unsigned k = 0; k < 3; ++k) {
        const PolygonCorner& corner = polygon_[triangle[k]];
        vectors[k * step] = corner.position;
        if (parts.smooth)
            vectors[k * step + 1] = corner.normal;
        uvs[k] = corner.uv;
        places[k] = corner.uvPlace;
        colours[k] = corner.colour;
    }
    const bool placed = parts.textured && parts.placed;
    takeTriangle(vectors, parts.smooth, parts.textured && !placed ? uvs : nullptr, parts.coloured ? colours : nullptr,
                 placed ? places : nullptr);
}

// Per face, or per corner once a triangle had colours: a corner without a
// colour takes its face's material.
void MeshBuilder::giveMaterials() {
    TriangleList& triangles = mesh_->triangles;
    if (colourNumbers_.empty()) {
        if (materialsUsed_ && keepUsedMaterials(std::span(materialOf_)))
            triangles.setMaterials(std::move(materialOf_));
        return;
    }
    for (std::size_t i = 0; i < colourNumbers_.size(); ++i)
        for (std::uint32_t& number : colourNumbers_[i])
            if (number == PointGroup::noPoint && materialsUsed_)
                number = materialOf_[i];
    std::vector<std::uint32_t>().swap(materialOf_);
    if (keepUsedMaterials(std::span(colourNumbers_.front().data(), 3 * colourNumbers_.size())))
        triangles.setCornerMaterials(std::move(colourNumbers_));
}

// Drops the materials no triangle kept (the colours of vertices no face
// uses, a material chosen before the triangles of another one), renumbering
// the rest in their order, and names the colours colour_1, colour_2, … in
// that order. False when no material is left.
bool MeshBuilder::keepUsedMaterials(std::span<std::uint32_t> numbers) {
    constexpr std::uint32_t none = PointGroup::noPoint;
    std::vector<Material>& list = mesh_->materialList;
    std::vector<std::uint32_t> kept(list.size(), none);
    for (std::uint32_t number : numbers)
        if (number != none)
            kept[number] = 0;
    std::vector<bool> colour(list.size(), false);
    for (const auto& [key, number] : colourOf_)
        colour[number] = true;
    std::uint32_t count = 0;
    unsigned colours = 0;
    for (std::uint32_t n = 0; n < list.size(); ++n) {
        if (kept[n] == none)
            continue;
        kept[n] = count;
        if (colour[n])
            list[n].name = "colour_" + std::to_string(++colours);
        if (n != count)
            list[count] = std::move(list[n]);
        ++count;
    }
    list.resize(count);
    for (std::uint32_t& number : numbers)
        if (number != none)
            number = kept[number];
    return count != 0;
}

// Texture coordinates of only some triangles are no mapping: POV-Ray needs
// them for every triangle of a mesh. The line names the mesh by its number
// among the objects read.
void MeshBuilder::reportDroppedUvs() const {
    const std::string name = name_.empty() ? std::string() : " \"" + shownFileName(name_) + "\"";
    printMessage("Mesh %u%s has texture coordinates on some triangles only; they were dropped.\n", objects_.size() + 1,
                 name);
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
    giveMaterials();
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
