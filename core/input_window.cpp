/*
 * Keeps one buffer over the input so that readers can look ahead: refill first slides the
 * unconsumed characters to the front, growing the buffer when they and the next read won't both
 * fit, then reads one block straight from the stream buffer behind them.
 */
#include "core/input_window.h"

#include <algorithm>
#include <cstring>

namespace trevla {

// Moves the unconsumed characters to the front of a buffer with room for a
// block behind them.
void InputWindow::keepUnconsumed() {
    const std::size_t kept = static_cast<std::size_t>(end - next);
    // Counting what slides out of the buffer keeps offset() the position in the whole input.
    dropped_ += static_cast<std::uint64_t>(next - block_.get());
    if (size_ < kept + readSize_) {
        // Doubling keeps growth amortised; e.g. a first refill with an empty buffer and nothing
        // kept gives max(0 + 65536, 0) = 65536.
        const std::size_t size = std::max(kept + readSize_, 2 * size_);
        auto grown = std::make_unique_for_overwrite<char[]>(size);
        if (kept != 0)
            std::memcpy(grown.get(), next, kept);
        block_ = std::move(grown);
        size_ = size;
    } else if (kept != 0 && next != block_.get()) {
        std::memmove(block_.get(), next, kept);
    }
    next = block_.get();
    end = next + kept;
}

bool InputWindow::refill(std::istream& stream) {
    std::streambuf* buffer = stream.rdbuf();
    if (!buffer)
        return false;
    keepUnconsumed();
    const std::streamsize count =
        buffer->sgetn(block_.get() + (end - next), static_cast<std::streamsize>(readSize_));
    if (count <= 0)
        return false;
    // Only a read that fills the whole request switches to full-size blocks; a short one keeps the
    // smaller size.
    if (static_cast<std::size_t>(count) == readSize_)
        readSize_ = blockSize;
    end += count;
    return true;
}

} // namespace trevla
