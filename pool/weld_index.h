#pragma once

#include "pool/point.h"
#include "pool/uv.h"

#include <cstdint>
#include <vector>

namespace trevla {

// An open-addressing hash of point numbers that finds a stored point exactly
// equal to a given one (-0 and 0 are equal): the welding of a read without
// -e, and the pooling of texture coordinates. It holds numbers only; the
// values (points or texture coordinate pairs) stay in the caller's storage.
class WeldIndex {
  public:
    static constexpr std::uint32_t empty = 0xFFFFFFFFu;

    // The number of the point of `points` that the index holds and that
    // equals p; when there is none, `number` is taken in for p and returned.
    // `points[number]` must hold p (or its equal) before the next call.
    // Value is Point or Uv.
    template <class Value>
    std::uint32_t findOrTake(const Value& p, std::uint32_t number, const std::vector<Value>& points);

    // Asks the processor to fetch the slot where p's search starts, so that
    // the searches of a triangle's corners overlap their memory waits.
    template <class Value>
    void prefetch(const Value& p) const {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[hashOf(p) & (slots_.size() - 1)]);
    }

    // Makes room for `count` more points at once, as that many calls of
    // findOrTake would by doubling.
    template <class Value> void reserve(std::size_t count, const std::vector<Value>& points);

    // Frees the table.
    void clear();

  private:
    static std::uint64_t hashOf(const Point& p);
    static std::uint64_t hashOf(const Uv& uv);
    template <class Value> void grow(const std::vector<Value>& points);
    template <class Value> void rehash(std::size_t size, const std::vector<Value>& points);

    std::vector<std::uint32_t> slots_;
    std::size_t used_ = 0;
};

} // namespace trevla
