#pragma once

#include "mesh/mesh.h"

#include <cstdint>
#include <vector>

namespace trevla {

// Collects the texture coordinates of a mesh's triangles while the mesh is
// read, and gives them to its triangles at the end, when every triangle had
// them. As long as all corners at one point have the same coordinates (the
// usual case: coordinates given per vertex), they are kept per point, 4
// bytes a point, and pooled once per point; the first point met with two
// different pairs ends that, and from then on every triangle keeps the
// numbers of its three corners. Pairs given by their places in a reader's
// list are kept by place, and pooled only when the list is about to go
// (settle) or at the end, in the order of the points, which is the order
// pooling them as they came would give.
class UvCollector {
  public:
    // What finish found.
    enum class Outcome { None, Kept, Dropped };

    // Forgets everything collected.
    void clear();
    // The last triangle appended to the mesh has the given coordinates at its
    // corners; they are pooled in the mesh's uvs.
    void take(Mesh& mesh, const Uv* uvs);
    // The same for the pairs at `places` of `list`, which must stay as it
    // is, but for growing at its end, until settle or finish.
    void takePlaced(Mesh& mesh, const std::uint32_t* places, const std::vector<Uv>& list);
    // Pools the pairs still kept by place; the list may go after it.
    void settle(Mesh& mesh);
    // The last triangle appended to the mesh has no coordinates.
    void takeNone();
    // Gives the mesh's triangles their texture coordinate numbers when every
    // one had them (Kept), none when none had them (None), and drops the
    // pooled coordinates when only some had them (Dropped).
    Outcome finish(Mesh& mesh);

  private:
    void takeValues(Mesh& mesh, const Uv* uvs);
    void takeByPoint(Mesh& mesh, const PointTriple& corners, const Uv* uvs);
    bool takeByPlace(const PointTriple& corners, const std::uint32_t* places, const std::vector<Uv>& list);
    void takeByCorner(Mesh& mesh, const Uv* uvs);
    std::uint32_t& slotOf(std::uint32_t point);
    void turnToCorners(const Mesh& mesh, std::size_t triangles);

    std::uint64_t textured_ = 0;
    std::uint64_t untextured_ = 0;
    bool byCorner_ = false;
    // By point number, the number of its coordinates (noPoint: none yet),
    // or their place in list_ while that is set.
    std::vector<std::uint32_t> uvOfPoint_;
    const std::vector<Uv>* list_ = nullptr;
    // Once by corner: the numbers of each triangle's corners.
    std::vector<PointTriple> cornerUvs_;
};

} // namespace trevla
