#pragma once

#include "mesh/triangle_list.h"
#include "pool/point_group.h"

#include <cstdint>
#include <vector>

namespace trevla {

class Parser;
class RecordReader;

// One triangle mesh: set 0 of the pool holds the corner points, set 1 the
// normal vectors of the smooth triangles.
class Mesh : public PointGroup {
  public:
    // Corners and normals by point number; a flat triangle has noPoint as
    // its normals.
    using Triangle = trevla::Triangle;

    // An empty mesh; extraCompressed says that its SQZ record is SQZ3.
    explicit Mesh(bool extraCompressed);

    const std::string& typeName() const override;

    // Reads the next `mesh { … }` block of scene text (with -m, every
    // triangle up to the end of the input) through takeTriangle and
    // finishRead. False, reported, on bad input; false without a report when
    // no block is left or the block closed empty (closedEmpty()).
    bool readScene(InputSource& source);
    // Reads the body of an SQZ1 or SQZ3 record (the form extraCompressed
    // names) from the token after its header's comma up to its last value,
    // and nothing more: the point block, the counts and the triangles. Then
    // the summary line, and -o. False, reported, on bad input.
    bool readCompressed(RecordReader& reader);

    // Write the mesh as `mesh { … }` text with one triangle or
    // smooth_triangle a line, as mesh2 text (point lists, then index lists),
    // or as its SQZ record: SQZ3 with -x, SQZ1 otherwise.
    bool writeScene(std::ostream& out) override;
    bool writeMesh2(std::ostream& out) override;
    bool writeCompressed(std::ostream& out) override;

    // Writes the mesh as an SQZ3 record: triangle strips instead of tuples.
    bool writeExtraCompressed(std::ostream& out);
    // Joins the triangles into strips by their point numbers and fills
    // stripIndices.
    void buildStrips();

    // Lets smooth triangles share normal vectors that point the same way
    // within the tolerance, then removes the points no triangle uses.
    void optimizeNormalVectors();
    // Removes every pooled point that no triangle uses; returns how many.
    unsigned removeUnusedPoints();

    // Puts the normal vectors of all smooth triangles into set 1, copying a
    // normal that is also a corner point, so set 0 holds corners only.
    void separateNormals();

    // Takes one triangle from any reader: 3 corners (flat) or 6 vectors,
    // corner 0, normal 0, corner 1, … (smooth), already rounded with -r
    // (roundVectors). Counts it as degenerate and drops it under -d;
    // otherwise pools its points and appends it.
    void takeTriangle(const Vector* vectors, bool smooth);
    // Ends the read of the pool (sortPoints) and renumbers the triangles;
    // finishRead does it first.
    void sortPool();
    // Ends the read of one mesh: the pool's order, the summary line, then -o. False when no
    // triangle was taken (closedEmpty() is then true).
    bool finishRead();

    // The summary line of the mesh read last, and its degenerate count.
    void printSummary();
    // True when the last readScene failed only because the block it read
    // closed without any triangle: the reading of later meshes may go on.
    bool closedEmpty() const { return closedEmpty_; }

    // The number of flat triangles.
    std::uint32_t flatCount() const { return static_cast<std::uint32_t>(triangles.size()) - smoothCount; }

    TriangleList triangles;
    std::uint32_t smoothCount = 0;
    std::uint32_t degenerateCount = 0;
    std::vector<std::uint32_t> stripIndices;
    bool extraCompressed;

  private:
    // The invariants every reader leaves and every writer relies on: each
    // corner and normal of a triangle is a point of this mesh's pool, and
    // smoothCount counts the smooth triangles.
    bool trianglesArePooled() const;
    bool smoothCountAgrees() const;

    void renumberTriangles(const Renumbering& renumbering);

    bool readTriangle(Parser& parser, bool smooth);
    bool readMesh2Block(InputSource& source);
    void storeTriangle(const Vector* vectors, bool smooth);
    bool readTupleTriangles(RecordReader& reader, std::uint32_t flat, std::uint32_t smooth);
    bool readStripSection(RecordReader& reader, std::uint32_t count, bool smooth);

    bool closedEmpty_ = false;
};

// The degenerate test: two of the corners are equal on all three coordinates
// (coordinateEqual). Corners are vectors 0, 1, 2, or 0, 2, 4 with normals.
bool isDegenerate(const Vector* vectors, bool smooth);

// Rounds count vectors in place with -r; does nothing without it.
void roundVectors(Vector* vectors, unsigned count);

// Reads `count` bracketed vectors, with optional commas between them, into
// out, rounding them with -r. Reports and returns false on bad input.
bool readVectors(Parser& parser, Vector* out, unsigned count);

} // namespace trevla
