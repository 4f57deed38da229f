#pragma once

#include "pool/uv.h"
#include "pool/weld_index.h"

#include <cstdint>
#include <vector>

namespace trevla {

// The texture coordinates of a mesh, each distinct pair stored once in the
// order of its first arrival. Pairs are pooled exactly (-0 equals 0): no
// tolerance merges them and nothing rounds, moves or turns them.
class UvPool {
  public:
    // The number of the stored pair equal to uv, taking uv in when there is
    // none.
    std::uint32_t add(const Uv& uv);
    // Makes room for `count` more pairs at once.
    void reserve(std::size_t count);
    // Asks the processor to fetch where the search for uv starts, so that a
    // later add overlaps its memory wait with other work.
    void prefetch(const Uv& uv) const { index_.prefetch(uv); }
    // The stored pairs, by number.
    const Uv& operator[](std::uint32_t n) const { return values_[n]; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(values_.size()); }
    // Ends the pooling: frees the index, keeps the pairs.
    void endPooling();
    // Drops every pair.
    void clear();

  private:
    std::vector<Uv> values_;
    WeldIndex index_;
};

} // namespace trevla
