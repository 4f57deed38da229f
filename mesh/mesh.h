#pragma once

#include "mesh/triangle_list.h"
#include "pool/point_group.h"
#include "pool/uv_pool.h"

#include <cstdint>
#include <vector>

namespace trevla {

// One triangle mesh: set 0 of the pool holds the corner points, set 1 the
// normal vectors of the smooth triangles; the texture coordinates of its
// corners, when every triangle has them, are a pool of their own (uvs),
// which no transformation, rounding or tolerance touches.
class Mesh : public PointGroup {
  public:
    // Corners and normals by point number; a flat triangle has noPoint as
    // its normals.
    using Triangle = trevla::Triangle;

    // An empty mesh; extraCompressed says that its SQZ record is SQZ3.
    explicit Mesh(bool extraCompressed);

    const std::string& typeName() const override;

    // Write the mesh as `mesh { … }` text with one triangle or
    // smooth_triangle a line, as mesh2 text (point lists, then index lists;
    // its normals must be apart from its corners: separateNormals), or as
    // its SQZ record: SQZ3 with -x, SQZ1 otherwise.
    bool writeScene(std::ostream& out) const override;
    bool writeMesh2(std::ostream& out) const override;
    bool writeSqz(std::ostream& out) const override;

    // Puts the normal vectors of all smooth triangles into set 1, copying a
    // normal that is also a corner point, so set 0 holds corners only.
    void separateNormals() override;

    // Lets smooth triangles share normal vectors that point the same way
    // within the tolerance, then removes the points no triangle uses.
    void optimizeNormalVectors();

    // Pools the points of one triangle, 3 corners (flat) or 6 vectors,
    // corner 0, normal 0, corner 1, … (smooth), and appends it.
    void addTriangle(const Vector* vectors, bool smooth);
    bool hasTextureCoordinates() const override { return triangles.textured(); }
    std::vector<Material>* materials() override { return &materialList; }
    const std::vector<Material>* materials() const override { return &materialList; }
    // Ends the read of the pool (sortPoints) and renumbers the triangles.
    void sortPool();
    // The summary line of the mesh, and its degenerate count.
    void printSummary() const;

    // The triangles joined into strips by their point numbers, as the SQZ3
    // record lists them.
    std::vector<std::uint32_t> strips() const;

    // The number of flat triangles.
    std::uint32_t flatCount() const { return static_cast<std::uint32_t>(triangles.size()) - smoothCount; }

    TriangleList triangles;
    UvPool uvs;
    // The materials the triangles' material numbers name.
    std::vector<Material> materialList;
    // Whether the mesh has materials and a triangle without one.
    bool hasFacesWithoutMaterial() const;
    std::uint32_t smoothCount = 0;
    std::uint32_t degenerateCount = 0;
    bool extraCompressed;

  private:
    // The invariants every reader leaves and every writer relies on: each
    // corner and normal of a triangle is a point of this mesh's pool, and
    // smoothCount counts the smooth triangles.
    bool trianglesArePooled() const;
    bool smoothCountAgrees() const;

    void renumberTriangles(const Renumbering& renumbering);
    unsigned removeUnusedPoints();
    bool writeSqzStrips(std::ostream& out) const;
};

} // namespace trevla
