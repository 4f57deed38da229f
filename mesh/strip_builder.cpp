#include "mesh/strip_builder.h"

#include "mesh/mesh.h"

#include <vector>

namespace trevla {
namespace {

// The triangles of one pass: their positions in the mesh's triangle list,
// in list order. A pass of the whole list keeps no positions.
struct Pass {
    const TriangleList& triangles;
    std::vector<std::uint32_t> positions;
    std::size_t count = 0;

    std::size_t size() const { return count; }
    std::size_t position(std::size_t i) const { return positions.empty() ? i : positions[i]; }
    Mesh::Triangle operator[](std::size_t i) const { return triangles[position(i)]; }
    // Corner and normal numbers where they are stored, so that a candidate's
    // normals are read only when its corners continue the strip.
    const std::uint32_t* corners(std::size_t i) const { return triangles.corners(position(i)).data(); }
    const std::uint32_t* normals(std::size_t i) const { return triangles.normals(position(i)).data(); }
};

// Triangle positions of the pass by corner point number, in list order
// (compressed rows: the triangles of point p are at first[p] .. first[p+1]).
struct CornerIndex {
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> triangles;

    CornerIndex(const Pass& pass, std::uint32_t pointCount);
    std::size_t size(std::uint32_t p) const { return first[p + 1] - first[p]; }
};

CornerIndex::CornerIndex(const Pass& pass, std::uint32_t pointCount) : first(std::size_t(pointCount) + 2, 0) {
    auto eachDistinctCorner = [&](const std::uint32_t* c, auto visit) {
        visit(c[0]);
        if (c[1] != c[0])
            visit(c[1]);
        if (c[2] != c[0] && c[2] != c[1])
            visit(c[2]);
    };
    for (std::size_t i = 0; i < pass.size(); ++i)
        eachDistinctCorner(pass.corners(i), [&](std::uint32_t p) { ++first[p + 2]; });
    for (std::size_t p = 2; p < first.size(); ++p)
        first[p] += first[p - 1];
    triangles.resize(first.back());
    for (std::uint32_t position = 0; position < pass.size(); ++position)
        eachDistinctCorner(pass.corners(position), [&](std::uint32_t p) { triangles[first[p + 1]++] = position; });
}

} // namespace

bool continuesStrip(const std::uint32_t* corners, const std::uint32_t* normals, const StripEdge& edge,
                    StripStep& step) {
    static const unsigned cases[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}, {1, 0, 2}, {2, 0, 1}, {2, 1, 0}};
    const unsigned* deciding = nullptr;
    for (const auto& c : cases)
        if (corners[c[0]] == edge.d && corners[c[1]] == edge.e)
            deciding = c;
    if (!deciding)
        return false;
    if (normals && (normals[deciding[0]] != edge.nd || normals[deciding[1]] != edge.ne))
        return false;
    step.corner = corners[deciding[2]];
    step.normal = normals ? normals[deciding[2]] : 0;
    return true;
}

namespace {

// Builds the strips of one pass. Every step takes the first remaining
// triangle in list order that continues the open edge; the candidates are
// found among the triangles of the edge's less used corner, so a step
// costs the number of triangles around that corner, not the whole list.
class PassStripper {
  public:
    PassStripper(Pass pass, std::uint32_t pointCount, bool smooth, std::vector<std::uint32_t>& out)
        : pass_(std::move(pass)), index_(pass_, pointCount), removed_(pass_.size(), false), smooth_(smooth), out_(out) {
    }

    void run() {
        for (std::size_t start = 0; start < pass_.size(); ++start)
            if (!removed_[start])
                buildStrip(static_cast<std::uint32_t>(start));
    }

  private:
    void buildStrip(std::uint32_t start) {
        if (!out_.empty())
            out_.push_back(0);
        const Mesh::Triangle& t = pass_[start];
        removed_[start] = true;
        for (std::uint32_t c : t.points)
            out_.push_back(c + 1);
        if (smooth_)
            for (std::uint32_t n : t.normals)
                out_.push_back(n + 1);
        StripEdge edge{t.points[1], t.points[2], t.normals[1], t.normals[2]};
        StripStep step;
        for (std::uint32_t next; findNext(edge, next, step);) {
            removed_[next] = true;
            out_.push_back(step.corner + 1);
            if (smooth_)
                out_.push_back(step.normal + 1);
            edge = {edge.e, step.corner, edge.ne, step.normal};
        }
    }

    bool findNext(const StripEdge& edge, std::uint32_t& next, StripStep& step) {
        std::uint32_t p = index_.size(edge.d) <= index_.size(edge.e) ? edge.d : edge.e;
        std::uint32_t& begin = index_.first[p];
        while (begin < index_.first[p + 1] && removed_[index_.triangles[begin]])
            ++begin;
        for (std::uint32_t i = begin; i < index_.first[p + 1]; ++i) {
            std::uint32_t candidate = index_.triangles[i];
            if (!removed_[candidate] &&
                continuesStrip(pass_.corners(candidate), smooth_ ? pass_.normals(candidate) : nullptr, edge, step)) {
                next = candidate;
                return true;
            }
        }
        return false;
    }

    Pass pass_;
    CornerIndex index_;
    std::vector<bool> removed_;
    bool smooth_;
    std::vector<std::uint32_t>& out_;
};

Pass passTriangles(const TriangleList& triangles, std::size_t count, bool smooth) {
    Pass pass{triangles, {}, count};
    if (count == triangles.size() || count == 0)
        return pass;
    pass.positions.reserve(count);
    for (std::uint32_t i = 0; i < triangles.size(); ++i)
        if (triangles[i].smooth() == smooth)
            pass.positions.push_back(i);
    return pass;
}

} // namespace

std::vector<std::uint32_t> Mesh::strips() const {
    // A strip of k triangles takes 3 + k values, 6 + 2k when smooth, and a
    // break before it: reserving that bound grows the list without copies,
    // and the part never written is never touched.
    std::vector<std::uint32_t> values;
    values.reserve(4 * std::size_t(flatCount()) + 7 * std::size_t(smoothCount));
    for (bool smooth : {false, true}) {
        Pass pass = passTriangles(triangles, smooth ? smoothCount : flatCount(), smooth);
        if (pass.size() != 0)
            PassStripper(std::move(pass), pointCount(), smooth, values).run();
    }
    return values;
}

} // namespace trevla
