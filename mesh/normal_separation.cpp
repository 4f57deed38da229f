#include "mesh/mesh.h"

#include <unordered_map>

namespace trevla {
namespace {

// Marks in Point::index while the normals are separated.
enum Mark : std::uint32_t { Plain = 0, Corner = 1, InNormalSet = 2, ToMove = 3 };

} // namespace

// Which set holds a point is told by marks on the pooled points themselves,
// never by a lookup: a lookup could meet an equal corner point, and after a
// transformation the sets no longer follow the coordinates.
void Mesh::separateNormals() {
    markSet(0, Plain);
    markSet(1, InNormalSet);
    for (const Triangle& t : triangles)
        for (Point* corner : t.points)
            corner->index = Corner;
    for (const Triangle& t : triangles)
        if (t.smooth)
            for (Point* normal : t.normals)
                if (normal->index == Plain)
                    normal->index = ToMove;

    // A moved normal that set 1 refuses (an equivalent point is there
    // already) gives way to that point.
    std::unordered_map<Point*, Point*> replaced;
    for (auto it = sets[0].begin(); it != sets[0].end();) {
        if ((*it)->index != ToMove) {
            ++it;
            continue;
        }
        Point* normal = *it;
        auto node = sets[0].extract(it++);
        auto result = sets[1].insert(std::move(node));
        normal->index = InNormalSet;
        if (!result.inserted) {
            replaced[normal] = *result.position;
            delete normal;
            --pointCount;
        }
    }

    for (Triangle& t : triangles)
        if (t.smooth)
            for (Point*& normal : t.normals) {
                if (auto found = replaced.find(normal); found != replaced.end())
                    normal = found->second;
                else if (normal->index == Corner)
                    normal = addPoint(*normal, 1);
            }
    computeLimits();
}

} // namespace trevla
