#include "mesh/strip_builder.h"

#include "mesh/mesh.h"

#include <vector>

namespace trevla {
namespace {

// The triangles of one pass, by point number, in the order of the mesh's
// triangle list.
struct PassTriangle {
    std::uint32_t corners[3];
    std::uint32_t normals[3];
};

// Triangle positions of the pass by corner point number, in list order
// (compressed rows: the triangles of point p are at first[p] .. first[p+1]).
struct CornerIndex {
    std::vector<std::uint32_t> first;
    std::vector<std::uint32_t> triangles;

    CornerIndex(const std::vector<PassTriangle>& pass, std::uint32_t pointCount);
    std::size_t size(std::uint32_t p) const { return first[p + 1] - first[p]; }
};

CornerIndex::CornerIndex(const std::vector<PassTriangle>& pass, std::uint32_t pointCount)
    : first(std::size_t(pointCount) + 2, 0) {
    auto eachDistinctCorner = [&](const PassTriangle& t, auto visit) {
        const std::uint32_t* c = t.corners;
        visit(c[0]);
        if (c[1] != c[0])
            visit(c[1]);
        if (c[2] != c[0] && c[2] != c[1])
            visit(c[2]);
    };
    for (const PassTriangle& t : pass)
        eachDistinctCorner(t, [&](std::uint32_t p) { ++first[p + 2]; });
    for (std::size_t p = 2; p < first.size(); ++p)
        first[p] += first[p - 1];
    triangles.resize(first.back());
    for (std::uint32_t position = 0; position < pass.size(); ++position)
        eachDistinctCorner(pass[position], [&](std::uint32_t p) { triangles[first[p + 1]++] = position; });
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
    PassStripper(std::vector<PassTriangle> pass, std::uint32_t pointCount, bool smooth, std::vector<std::uint32_t>& out)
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
        const PassTriangle& t = pass_[start];
        removed_[start] = true;
        for (std::uint32_t c : t.corners)
            out_.push_back(c + 1);
        if (smooth_)
            for (std::uint32_t n : t.normals)
                out_.push_back(n + 1);
        StripEdge edge{t.corners[1], t.corners[2], t.normals[1], t.normals[2]};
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
            const PassTriangle& t = pass_[candidate];
            if (!removed_[candidate] && continuesStrip(t.corners, smooth_ ? t.normals : nullptr, edge, step)) {
                next = candidate;
                return true;
            }
        }
        return false;
    }

    std::vector<PassTriangle> pass_;
    CornerIndex index_;
    std::vector<bool> removed_;
    bool smooth_;
    std::vector<std::uint32_t>& out_;
};

std::vector<PassTriangle> passTriangles(const std::vector<Mesh::Triangle>& triangles, bool smooth) {
    std::vector<PassTriangle> pass;
    for (const Mesh::Triangle& t : triangles) {
        if (t.smooth() != smooth)
            continue;
        PassTriangle& p = pass.emplace_back();
        for (unsigned k = 0; k < 3; ++k) {
            p.corners[k] = t.points[k];
            p.normals[k] = smooth ? t.normals[k] : 0;
        }
    }
    return pass;
}

} // namespace

void Mesh::buildStrips() {
    stripIndices.clear();
    for (bool smooth : {false, true}) {
        std::vector<PassTriangle> pass = passTriangles(triangles, smooth);
        if (!pass.empty())
            PassStripper(std::move(pass), pointCount(), smooth, stripIndices).run();
    }
}

} // namespace trevla
