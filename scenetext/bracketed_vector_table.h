#pragma once

#include "pool/point.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace trevla {

// The "<x,y,z>" texts of a list of points, each formatted once, as
// writeBracketedVector writes it: for writers that write a point as often as
// triangles use it.
class BracketedVectorTable {
  public:
    explicit BracketedVectorTable(const std::vector<Point>& points);

    // Copies the text of point n to `at` and returns the end of the copy.
    // Up to copyRoom characters from `at` on may be written, however short
    // the text: most texts are copied as one block of fixed size.
    char* copyTo(char* at, std::uint32_t n) const {
        const char* from = text_.data() + start_[n];
        const auto length = static_cast<std::size_t>(start_[n + 1] - start_[n]);
        if (length <= copyRoom)
            std::memcpy(at, from, copyRoom);
        else
            std::memcpy(at, from, length);
        return at + length;
    }
    static constexpr std::size_t copyRoom = 64;

  private:
    std::vector<char> text_;
    std::vector<std::uint64_t> start_;
};

} // namespace trevla
