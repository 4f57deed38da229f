#include "mesh/mesh.h"

#include <algorithm>

namespace trevla {

// Which set holds a point is told by its number (each set is a range of
// numbers), never by a lookup: a lookup could meet an equal corner point,
// and after a transformation the sets no longer follow the coordinates.
void Mesh::separateNormals() {
    const std::uint32_t count = pointCount();
    std::vector<bool> corner(count, false);
    for (const Triangle& t : triangles)
        for (std::uint32_t c : t.points)
            corner[c] = true;
    std::vector<bool> moving(count, false);
    std::vector<std::uint32_t> copied;
    for (const Triangle& t : triangles)
        if (t.smooth())
            for (std::uint32_t n : t.normals) {
                if (corner[n])
                    copied.push_back(n);
                else if (n < setEnd(0))
                    moving[n] = true;
            }
    bool anyMoving = std::find(moving.begin(), moving.end(), true) != moving.end();
    if (anyMoving || !copied.empty()) {
        std::vector<std::uint32_t> copies;
        Renumbering renumbering = movePoints(moving, 0, 1, copied, copies);
        std::size_t next = 0;
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            for (std::uint32_t& c : triangles.corners(i))
                c = renumbering[c];
            if (triangles.smooth(i))
                for (std::uint32_t& n : triangles.normals(i))
                    n = corner[n] ? copies[next++] : renumbering[n];
        }
    }
    computeLimits();
}

} // namespace trevla
