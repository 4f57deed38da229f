/*
 * Stores each distinct texture pair once and finds equal pairs through a WeldIndex over values_.
 */
#include "pool/uv_pool.h"

namespace trevla {

std::uint32_t UvPool::add(const Uv& uv) {
    const auto next = static_cast<std::uint32_t>(values_.size());
    const std::uint32_t n = index_.findOrTake(uv, next, values_);
    // The index has taken the new number, so values_ must hold the pair before the next lookup.
    if (n == next)
        values_.push_back(uv);
    return n;
}

void UvPool::reserve(std::size_t count) {
    values_.reserve(values_.size() + count);
    index_.reserve(count, values_);
}

void UvPool::endPooling() {
    index_.clear();
    values_.shrink_to_fit();
}

void UvPool::clear() {
    index_.clear();
    values_.clear();
    values_.shrink_to_fit();
}

} // namespace trevla
