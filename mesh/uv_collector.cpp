#include "mesh/uv_collector.h"

namespace trevla {
namespace {

bool sameUv(const Uv& a, const Uv& b) {
    return a.u == b.u && a.v == b.v;
}

} // namespace

void UvCollector::clear() {
    textured_ = untextured_ = 0;
    byCorner_ = false;
    std::vector<std::uint32_t>().swap(uvOfPoint_);
    std::vector<PointTriple>().swap(cornerUvs_);
}

void UvCollector::take(Mesh& mesh, const Uv* uvs) {
    ++textured_;
    if (untextured_ != 0)
        return;
    const std::size_t last = mesh.triangles.size() - 1;
    if (!byCorner_)
        takeByPoint(mesh, mesh.triangles.corners(last), uvs);
    else
        takeByCorner(mesh, uvs);
}

void UvCollector::takeNone() {
    ++untextured_;
    if (textured_ != 0 && untextured_ == 1) {
        std::vector<std::uint32_t>().swap(uvOfPoint_);
        std::vector<PointTriple>().swap(cornerUvs_);
    }
}

void UvCollector::takeByPoint(Mesh& mesh, const PointTriple& corners, const Uv* uvs) {
    for (unsigned k = 0; k < 3; ++k) {
        const std::uint32_t point = corners[k];
        if (point >= uvOfPoint_.size())
            uvOfPoint_.resize(point + 1, PointGroup::noPoint);
        std::uint32_t& uv = uvOfPoint_[point];
        if (uv == PointGroup::noPoint) {
            uv = mesh.uvs.add(uvs[k]);
        } else if (!sameUv(mesh.uvs[uv], uvs[k])) {
            cornerUvs_.reserve(mesh.triangles.capacity());
            turnToCorners(mesh, mesh.triangles.size() - 1);
            takeByCorner(mesh, uvs);
            return;
        }
    }
}

void UvCollector::takeByCorner(Mesh& mesh, const Uv* uvs) {
    cornerUvs_.push_back({mesh.uvs.add(uvs[0]), mesh.uvs.add(uvs[1]), mesh.uvs.add(uvs[2])});
}

// The numbers of the first `triangles` triangles, each corner's from its
// point.
void UvCollector::turnToCorners(const Mesh& mesh, std::size_t triangles) {
    for (std::size_t t = 0; t < triangles; ++t) {
        const PointTriple& corners = mesh.triangles.corners(t);
        cornerUvs_.push_back({uvOfPoint_[corners[0]], uvOfPoint_[corners[1]], uvOfPoint_[corners[2]]});
    }
    std::vector<std::uint32_t>().swap(uvOfPoint_);
    byCorner_ = true;
}

UvCollector::Outcome UvCollector::finish(Mesh& mesh) {
    const Outcome outcome = textured_ == 0 ? Outcome::None : untextured_ == 0 ? Outcome::Kept : Outcome::Dropped;
    if (outcome == Outcome::Kept) {
        if (!byCorner_) {
            cornerUvs_.reserve(mesh.triangles.size());
            turnToCorners(mesh, mesh.triangles.size());
        }
        cornerUvs_.shrink_to_fit();
        mesh.triangles.setUvs(std::move(cornerUvs_));
        mesh.uvs.endPooling();
    } else {
        mesh.uvs.clear();
    }
    clear();
    return outcome;
}

} // namespace trevla
