#pragma once

#include "core/object.h"
#include "core/vector.h"
#include "mesh/mesh.h"
#include "mesh/polygon_split.h"
#include "mesh/uv_collector.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trevla {

// What a reader gives of each corner of a polygon besides its position: a
// normal (smooth), texture coordinates (textured), as a pair or as its
// place in the builder's list of pairs (placed, setUvList), and a colour
// number (coloured).
struct CornerParts {
    bool smooth = false;
    bool textured = false;
    bool coloured = false;
    bool placed = false;
};

// One corner of a polygon as a reader gives it, with the parts its
// CornerParts name.
struct PolygonCorner {
    Vector position;
    Vector normal;
    Uv uv;
    std::uint32_t uvPlace = PointGroup::noPoint;
    std::uint32_t colour = PointGroup::noPoint;
};

// A colour with its opacity, as a key of the colours a mesh has met.
struct ColourKey {
    Colour colour;
    double opacity = 1.0;
    bool operator==(const ColourKey&) const = default;
};

struct ColourKeyHash {
    std::size_t operator()(const ColourKey& key) const;
};

// Where a polygon stands in the input, for the line about polygons that
// could not be split inside their outline: a line of text, or the number of
// a face in binary data.
struct PolygonPlace {
    enum class Kind { Line, Face } kind = Kind::Line;
    std::uint64_t number = 0;
};

// The one door through which every reader hands over the meshes it reads,
// into the reader's list of objects. One mesh at a time:
//  - start a mesh;
//  - reserve room when the reader knows or bounds its size;
//  - take triangles: each is rounded with -r, dropped and counted under -d
//    when degenerate (two corners equal), else its points are pooled and it
//    is appended; or take a polygon, split into triangles inside its
//    outline;
//  - finish: texture coordinates stay only when every triangle kept has
//    them (a line names a mesh whose coordinates were dropped); with --smooth the flat triangles get vertex normals
//    (smoothFlatTriangles), the pool is put in order, the summary line printed, -o lets
//    smooth triangles share normals, a reservation far beyond what the mesh
//    holds is given back, a line counts the polygons that could not be split
//    inside their outline, and the mesh joins the list unless it is empty.
// A reader that fills the pool itself (an SQZ record) does so through
// mesh() and finishes as an SQZ record: the record joins the list even when
// empty, and its normals are put apart from its corners (between the pool's
// order and the summary line) when a later step needs them apart.
// A mesh started and not finished is dropped at the next start.
// The builder is a concrete class: taking a triangle is a plain call.
class MeshBuilder {
  public:
    enum class Origin { Triangles, SqzRecord };

    explicit MeshBuilder(ObjectList& objects) : objects_(objects) {}

    // Starts a mesh; extraCompressed says that its SQZ record is SQZ3.
    void start(bool extraCompressed = false) {
        mesh_ = std::make_unique<Mesh>(extraCompressed);
        unsplit_ = 0;
        groups_.clear();
        name_.clear();
        uvs_.clear();
        materialOf_.clear();
        material_ = PointGroup::noPoint;
        materialsUsed_ = false;
        materialByName_.clear();
        colourOf_.clear();
        colourNumbers_.clear();
    }
    // Whether a mesh was started and is not finished yet.
    bool started() const { return mesh_ != nullptr; }
    void reserve(std::size_t triangles) { mesh_->triangles.reserve(triangles); }
    // The name the input gives the mesh being built (OBJ `o`, glTF), for
    // messages about it.
    void setName(std::string_view name) { name_ = name; }
    bool named() const { return !name_.empty(); }

    // Takes 3 corners (flat) or 6 vectors, corner 0, normal 0, corner 1, …
    // (smooth), the texture coordinates of the 3 corners (pairs, or places
    // in the list of setUvList) and their colours or materials when given
    // (colourNumber or addMaterial, noPoint for a corner without one, which
    // takes the material of useMaterial). The vectors are rounded in place;
    // texture coordinates are kept as given.
    void takeTriangle(Vector* vectors, bool smooth, const Uv* uvs = nullptr, const std::uint32_t* colours = nullptr,
                      const std::uint32_t* uvPlaces = nullptr);

    // Takes a polygon of `count` corners (3 or more) as triangles that cover
    // it exactly (splitPolygon): a convex one as a fan from its first corner,
    // (0, 1, 2), (0, 2, 3), … `corner(k, polygonCorner)` fills in corner k:
    // its position, and the parts that `parts` names.
    template <typename CornerOf>
    void takePolygon(unsigned count, CornerParts parts, CornerOf corner, PolygonPlace place = {}) {
        polygon_.resize(count);
        for (unsigned k = 0; k < count; ++k)
            corner(k, polygon_[k]);
        if (count == 3)
            takeCorners(parts, {0, 1, 2});
        else
            takeGatheredPolygon(parts, place);
    }
    // takePolygon for corners given as vertex numbers into positions and,
    // when smooth, into normals, when textured into uvs (one of each per
    // vertex); every number must be valid.
    void takeIndexedPolygon(const std::vector<std::size_t>& corners, const std::vector<Vector>& positions,
                            const std::vector<Vector>& normals, const std::vector<Uv>& uvs, bool smooth, bool textured,
                            PolygonPlace place = {});

    // The number of a colour, with its opacity, among the colours of the
    // mesh being built, for takeTriangle and takePolygon: each colour
    // becomes a material of the mesh, named colour_1, colour_2, … in the
    // order of the materials the finished mesh keeps.
    std::uint32_t colourNumber(const Colour& colour, double opacity = 1.0);

    // The list of texture coordinate pairs, all finite, that places given
    // from now on refer to (CornerParts::placed): the reader keeps it,
    // growing it only at its end, until releaseUvList. While every corner at
    // a point has the same place, the builder keeps the place and pools the
    // pair only at the end, which spares the pooling while the file is read.
    void setUvList(const std::vector<Uv>* list) { uvList_ = list; }
    // Pools the pairs that the mesh being built still refers to by place,
    // so that the reader may free its list.
    void releaseUvList();

    // The smoothing group of the triangles taken from now on (OBJ `s`);
    // once a reader sets one, --smooth smooths only within groups, and
    // group 0 stays flat.
    void setSmoothingGroup(std::uint32_t group) {
        if (!groupsSet_ && mesh_)
            groups_.assign(mesh_->triangles.size(), 0);
        group_ = group;
        groupsSet_ = true;
    }

    // The material of the triangles taken from now on; none for nullptr.
    // The mesh keeps a copy of each material it uses, found by its name.
    void useMaterial(const Material* material);
    // Gives the mesh being built a material of its own, whatever its name,
    // and returns its number, for takeTriangle.
    std::uint32_t addMaterial(Material material) {
        mesh_->materialList.push_back(std::move(material));
        return static_cast<std::uint32_t>(mesh_->materialList.size() - 1);
    }
    // The material of the mesh being built with the given number: a colour
    // (colourNumber) or a material that useMaterial made its own.
    const Material& material(std::uint32_t number) const { return mesh_->materialList[number]; }

    // The mesh being built.
    Mesh& mesh() { return *mesh_; }

    // Ends the mesh being built; true when it joined the list.
    bool finish(Origin origin = Origin::Triangles);

  private:
    void takeGatheredPolygon(CornerParts parts, PolygonPlace place);
    void takeCorners(CornerParts parts, const CornerTriple& triangle);
    void takeUvs(const Uv* uvs, const std::uint32_t* places);
    void takeColours(const std::uint32_t* colours);
    void giveMaterials();
    bool keepUsedMaterials(std::span<std::uint32_t> numbers);
    void reportUnsplitPolygons() const;
    void reportDroppedUvs() const;

    ObjectList& objects_;
    std::unique_ptr<Mesh> mesh_;
    // The corners of the polygon being taken, and its triangles.
    std::vector<PolygonCorner> polygon_;
    std::vector<Vector> positions_;
    std::vector<CornerTriple> split_;
    // The polygons of the mesh split as fans because they could not be split
    // inside their outline, and where the first stands.
    std::uint64_t unsplit_ = 0;
    PolygonPlace firstUnsplit_;
    // The smoothing group of each triangle taken, once a reader set one.
    std::vector<std::uint32_t> groups_;
    std::uint32_t group_ = 0;
    bool groupsSet_ = false;
    // The name of this mesh, and its texture coordinates.
    std::string name_;
    UvCollector uvs_;
    const std::vector<Uv>* uvList_ = nullptr;
    // The material number of each triangle taken, once a material was used,
    // and that of the triangles taken now.
    std::vector<std::uint32_t> materialOf_;
    std::uint32_t material_ = PointGroup::noPoint;
    bool materialsUsed_ = false;
    // The number of each material that useMaterial made the mesh's own, by
    // its name.
    std::unordered_map<std::string, std::uint32_t> materialByName_;
    // The number of each colour met, with its opacity; and, from the first
    // triangle with a colour on, the colour numbers of every triangle's
    // corners.
    std::unordered_map<ColourKey, std::uint32_t, ColourKeyHash> colourOf_;
    std::vector<PointTriple> colourNumbers_;
};

// Rounds count vectors in place with -r; does nothing without it.
void roundVectors(Vector* vectors, unsigned count);

// The degenerate test: two of the corners are equal on all three coordinates
// (coordinateEqual). Corners are vectors 0, 1, 2, or 0, 2, 4 with normals.
bool isDegenerate(const Vector* vectors, bool smooth);

} // namespace trevla
