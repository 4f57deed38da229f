#pragma once

#include "pool/point.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace trevla {

// The "<x,y,z>" texts of a list of points, each formatted once, as
// writeBracketedVector writes it: for writers that write a point as often as
// triangles use it.
class BracketedVectorTable {
  public:
    explicit BracketedVectorTable(const std::vector<Point>& points);

    // The text of point n.
    std::string_view operator[](std::uint32_t n) const {
        return {text_.data() + start_[n], static_cast<std::size_t>(start_[n + 1] - start_[n])};
    }

  private:
    std::vector<char> text_;
    std::vector<std::uint64_t> start_;
};

} // namespace trevla
