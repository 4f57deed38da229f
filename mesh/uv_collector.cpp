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
    list_ = nullptr;
    std::vector<std::uint32_t>().swap(uvOfPoint_);
    std::vector<PointTriple>().swap(cornerUvs_);
}

void UvCollector::take(Mesh& mesh, const Uv* uvs) {
    ++textured_;
    if (untextured_ != 0)
        return;
    settle(mesh);
    takeValues(mesh, uvs);
}

// Kept by place from the first triangle on, while the places come from the
// same list and every point keeps one pair; else as pairs.
void UvCollector::takePlaced(Mesh& mesh, const std::uint32_t* places, const std::vector<Uv>& list) {
    ++textured_;
    if (untextured_ != 0)
        return;
    const bool byPlace = list_ == &list || (textured_ == 1 && !byCorner_);
    const PointTriple& corners = mesh.triangles.corners(mesh.triangles.size() - 1);
    if (byPlace) {
        list_ = &list;
        if (takeByPlace(corners, places, list))
            return;
    }
    settle(mesh);
    const Uv uvs[3] = {list[places[0]], list[places[1]], list[places[2]]};
    takeValues(mesh, uvs);
}

// False when a corner's point has another pair already; the corners before
// it keep their places.
bool UvCollector::takeByPlace(const PointTriple& corners, const std::uint32_t* places, const std::vector<Uv>& list) {
    for (unsigned k = 0; k < 3; ++k) {
        std::uint32_t& place = slotOf(corners[k]);
        if (place == PointGroup::noPoint)
            place = places[k];
        else if (place != places[k] && !sameUv(list[place], list[places[k]]))
            return false;
    }
    return true;
}

// Pools in the order of the points, each search's slot fetched a few points
// ahead so that the searches overlap their memory waits. The pool makes room
// for every point's pair at once, as pairs mostly differ.
void UvCollector::settle(Mesh& mesh) {
    if (!list_)
        return;
    const std::vector<Uv>& list = *list_;
    constexpr std::size_t ahead = 8;
    const std::size_t count = uvOfPoint_.size();
    mesh.uvs.reserve(count);
    for (std::size_t p = 0; p < count; ++p) {
        if (p + ahead < count && uvOfPoint_[p + ahead] != PointGroup::noPoint)
            mesh.uvs.prefetch(list[uvOfPoint_[p + ahead]]);
        std::uint32_t& uv = uvOfPoint_[p];
        if (uv != PointGroup::noPoint)
            uv = mesh.uvs.add(list[uv]);
    }
    list_ = nullptr;
}

void UvCollector::takeValues(Mesh& mesh, const Uv* uvs) {
    const std::size_t last = mesh.triangles.size() - 1;
    if (!byCorner_)
        takeByPoint(mesh, mesh.triangles.corners(last), uvs);
    else
        takeByCorner(mesh, uvs);
}

void UvCollector::takeNone() {
    ++untextured_;
    if (textured_ != 0 && untextured_ == 1) {
        list_ = nullptr;
        std::vector<std::uint32_t>().swap(uvOfPoint_);
        std::vector<PointTriple>().swap(cornerUvs_);
    }
}

void UvCollector::takeByPoint(Mesh& mesh, const PointTriple& corners, const Uv* uvs) {
    for (unsigned k = 0; k < 3; ++k) {
        std::uint32_t& uv = slotOf(corners[k]);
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

// The entry of a point in uvOfPoint_, which grows to hold it.
std::uint32_t& UvCollector::slotOf(std::uint32_t point) {
    if (point >= uvOfPoint_.size())
        uvOfPoint_.resize(point + 1, PointGroup::noPoint);
    return uvOfPoint_[point];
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
        settle(mesh);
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
