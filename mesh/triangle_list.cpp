#include "mesh/triangle_list.h"

namespace trevla {

void TriangleList::shrink_to_fit() {
    corners_.shrink_to_fit();
    normals_.shrink_to_fit();
    uvs_.shrink_to_fit();
}

// The first smooth (or textured) triangle starts the normal (or texture)
// numbers: the triangles before it get noPoint numbers, in room as large as
// that of the corners, so the lists grow together from then on.
void TriangleList::startNumbers(std::vector<PointTriple>& numbers) const {
    if (!numbers.empty())
        return;
    numbers.reserve(corners_.capacity());
    numbers.resize(corners_.size(), Triangle{}.normals);
}

void TriangleList::setNormals(std::size_t i, const PointTriple& normals) {
    startNumbers(normals_);
    normals_[i] = normals;
}

void TriangleList::dropUvs() {
    std::vector<PointTriple>().swap(uvs_);
}

void TriangleList::appendWithNumbers(const Triangle& t) {
    if (t.smooth() || !normals_.empty()) {
        startNumbers(normals_);
        normals_.push_back(t.normals);
    }
    if (t.textured() || !uvs_.empty()) {
        startNumbers(uvs_);
        uvs_.push_back(t.uvs);
    }
    corners_.push_back(t.points);
}

} // namespace trevla
