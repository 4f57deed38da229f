#pragma once

#include "pool/point_group.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace trevla {

// The point numbers of a triangle's three corners or of its three normals.
using PointTriple = std::array<std::uint32_t, 3>;

// One triangle by point numbers; a flat triangle has noPoint as its normals,
// one without texture coordinates noPoint as its uvs (numbers of the mesh's
// UvPool).
struct Triangle {
    PointTriple points{};
    PointTriple normals{PointGroup::noPoint, PointGroup::noPoint, PointGroup::noPoint};
    PointTriple uvs{PointGroup::noPoint, PointGroup::noPoint, PointGroup::noPoint};
    bool smooth() const { return normals[0] != PointGroup::noPoint; }
    bool textured() const { return uvs[0] != PointGroup::noPoint; }
};

// The triangles of a mesh in their order. Corner numbers are kept for every
// triangle; normal numbers only once a smooth triangle has arrived (the flat
// triangles before it then get noPoint normals), so a mesh of flat triangles
// only costs 12 bytes a triangle; texture coordinate numbers are set for
// all triangles at once (setUvs), or for none. Reading by position or by a range-for
// gives Triangle values; corners(i) and normals(i) change numbers in place.
class TriangleList {
  public:
    // Walks the list in order, giving each triangle as a value.
    class Iterator {
      public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Triangle;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Triangle;

        Iterator(const TriangleList* list, std::size_t position) : list_(list), position_(position) {}
        Triangle operator*() const { return (*list_)[position_]; }
        Iterator& operator++() {
            ++position_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++position_;
            return before;
        }
        bool operator==(const Iterator& other) const { return position_ == other.position_; }

      private:
        const TriangleList* list_;
        std::size_t position_;
    };

    std::size_t size() const { return corners_.size(); }
    bool empty() const { return corners_.empty(); }
    // The room of the corner numbers; the normal numbers, once kept, take
    // the same room.
    std::size_t capacity() const { return corners_.capacity(); }
    // Reserves room for the corner numbers of count triangles.
    void reserve(std::size_t count) { corners_.reserve(count); }
    // Gives back the room no triangle uses.
    void shrink_to_fit();

    // Triangle i, its normals noPoint when it is flat.
    Triangle operator[](std::size_t i) const {
        Triangle t{corners_[i]};
        if (!normals_.empty())
            t.normals = normals_[i];
        if (!uvs_.empty())
            t.uvs = uvs_[i];
        return t;
    }
    bool smooth(std::size_t i) const { return !normals_.empty() && normals_[i][0] != PointGroup::noPoint; }
    PointTriple& corners(std::size_t i) { return corners_[i]; }
    const PointTriple& corners(std::size_t i) const { return corners_[i]; }
    // The normal numbers of triangle i, which must be smooth (smooth(i)).
    PointTriple& normals(std::size_t i) { return normals_[i]; }
    const PointTriple& normals(std::size_t i) const { return normals_[i]; }

    // Makes triangle i smooth with the given normals.
    void setNormals(std::size_t i, const PointTriple& normals);

    // Whether the triangles have texture coordinates.
    bool textured() const { return !uvs_.empty(); }
    // The texture coordinate numbers of triangle i (textured()).
    const PointTriple& uvs(std::size_t i) const { return uvs_[i]; }
    // Gives every triangle its texture coordinate numbers: one entry per
    // triangle, in order.
    void setUvs(std::vector<PointTriple> uvs) { uvs_ = std::move(uvs); }

    // Whether the triangles have material numbers: one per triangle, or one
    // per corner where colours are given per vertex.
    bool hasMaterials() const { return !materials_.empty() || !cornerMaterials_.empty(); }
    // The numbers, in its mesh's list, of the materials of triangle i's
    // corners, noPoint for none (hasMaterials()); the three are the same
    // unless the materials were given per corner.
    PointTriple materials(std::size_t i) const {
        if (!cornerMaterials_.empty())
            return cornerMaterials_[i];
        const std::uint32_t m = materials_[i];
        return {m, m, m};
    }
    // Gives every triangle its material number: one entry per triangle.
    void setMaterials(std::vector<std::uint32_t> materials) { materials_ = std::move(materials); }
    // Gives every corner its material number: one entry per triangle.
    void setCornerMaterials(std::vector<PointTriple> materials) { cornerMaterials_ = std::move(materials); }

    // Appends t at the end, flat or smooth as t.smooth() says; the list must
    // not have texture coordinates yet.
    void append(const Triangle& t) {
        if (normals_.empty() && !t.smooth())
            corners_.push_back(t.points);
        else
            appendWithNormals(t);
    }

    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

  private:
    void appendWithNormals(const Triangle& t);
    void startNormals();

    std::vector<PointTriple> corners_;
    // Empty while every triangle is flat; from the first smooth triangle on,
    // one entry per triangle, parallel to corners_.
    std::vector<PointTriple> normals_;
    // Each empty, or one entry per triangle.
    std::vector<PointTriple> uvs_;
    std::vector<std::uint32_t> materials_;
    std::vector<PointTriple> cornerMaterials_;
};

} // namespace trevla
