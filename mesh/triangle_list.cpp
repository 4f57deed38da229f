#include "mesh/triangle_list.h"

namespace trevla {

void TriangleList::shrink_to_fit() {
    corners_.shrink_to_fit();
    normals_.shrink_to_fit();
    uvs_.shrink_to_fit();
    materials_.shrink_to_fit();
    cornerMaterials_.shrink_to_fit();
}

// The first smooth triangle starts the normal numbers: the flat triangles
// before it get noPoint normals, in room as large as that of the corners, so
// the two lists grow together from then on.
void TriangleList::startNormals() {
    if (!normals_.empty())
        return;
    normals_.reserve(corners_.capacity());
    normals_.resize(corners_.size(), Triangle{}.normals);
}

void TriangleList::setNormals(std::size_t i, const PointTriple& normals) {
    startNormals();
    normals_[i] = normals;
}

void TriangleList::appendWithNormals(const Triangle& t) {
    startNormals();
    corners_.push_back(t.points);
    normals_.push_back(t.normals);
}

} // namespace trevla
