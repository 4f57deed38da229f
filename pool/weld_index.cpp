/*
 * Implements WeldIndex as a linear-probing table of point numbers. Its size is a power of two, at
 * least 1024 once allocated, and it is kept at most half full so a probe always meets an empty
 * slot. Lookups compare values exactly in the caller's vector, and every rebuild rehashes from
 * that vector, so the vector must hold each number already taken.
 */
#include "pool/weld_index.h"

#include <algorithm>
#include <cstring>

namespace trevla {
namespace {

std::uint64_t bitsOf(double v) {
    v += 0.0; // -0 becomes 0, so both hash alike
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

bool same(const Point& a, const Point& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool same(const Uv& a, const Uv& b) {
    return a.u == b.u && a.v == b.v;
}

} // namespace

std::uint64_t WeldIndex::hashOf(const Point& p) {
    std::uint64_t h = bitsOf(p.x) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 31) ^ bitsOf(p.y)) * 0xC2B2AE3D27D4EB4Full;
    h = (h ^ (h >> 29) ^ bitsOf(p.z)) * 0x165667B19E3779F9ull;
    // The last shift folds the high bits into the low ones that the mask keeps.
    return h ^ (h >> 32);
}

std::uint64_t WeldIndex::hashOf(const Uv& uv) {
    std::uint64_t h = bitsOf(uv.u) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 31) ^ bitsOf(uv.v)) * 0xC2B2AE3D27D4EB4Full;
    return h ^ (h >> 32);
}

template <class Value>
std::uint32_t WeldIndex::findOrTake(const Value& p, std::uint32_t number, const std::vector<Value>& points) {
    // An empty table fails this test at once, so the first call allocates 1024 slots.
    if (2 * (used_ + 1) > slots_.size())
        grow(points);
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hashOf(p) & mask;; i = (i + 1) & mask) {
        std::uint32_t held = slots_[i];
        if (held == empty) {
            slots_[i] = number;
            ++used_;
            return number;
        }
        // A NaN coordinate never compares equal, so a point holding one is always taken as new.
        if (same(points[held], p))
            return held;
    }
}

// Doubles the table (at least 1024 slots).
template <class Value> void WeldIndex::grow(const std::vector<Value>& points) {
    rehash(std::max<std::size_t>(1024, 2 * slots_.size()), points);
}

template <class Value> void WeldIndex::reserve(std::size_t count, const std::vector<Value>& points) {
    std::size_t size = std::max<std::size_t>(1024, slots_.size());
    // The table never shrinks: with 600 used and count 1000, 3200 exceeds both 1024 and 2048, so
    // the size becomes 4096.
    while (2 * (used_ + count) > size)
        size *= 2;
    if (size != slots_.size())
        rehash(size, points);
}

// Takes a table of `size` slots and places every number again.
template <class Value> void WeldIndex::rehash(std::size_t size, const std::vector<Value>& points) {
    // Only numbers are stored, so each one is placed again from its value's hash.
    std::vector<std::uint32_t> old = std::move(slots_);
    slots_.assign(size, empty);
    std::size_t mask = slots_.size() - 1;
    for (std::uint32_t held : old)
        if (held != empty) {
            std::size_t i = hashOf(points[held]) & mask;
            while (slots_[i] != empty)
                i = (i + 1) & mask;
            slots_[i] = held;
        }
}

template std::uint32_t WeldIndex::findOrTake(const Point&, std::uint32_t, const std::vector<Point>&);
template std::uint32_t WeldIndex::findOrTake(const Uv&, std::uint32_t, const std::vector<Uv>&);
template void WeldIndex::reserve(std::size_t, const std::vector<Point>&);
template void WeldIndex::reserve(std::size_t, const std::vector<Uv>&);

void WeldIndex::clear() {
    // Swapping with an empty vector releases the memory, which clear() would keep.
    std::vector<std::uint32_t>().swap(slots_);
    used_ = 0;
}

} // namespace trevla
