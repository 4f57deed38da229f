#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>

namespace trevla {

// The one buffer of an input: the characters from `next` to `end` have been
// taken from the stream and not yet consumed. Every reader of an input
// shares its window (the tokenizers, and the line and byte readers of mesh
// files), so what one of them has not consumed is still there for the next.
class InputWindow {
  public:
    // The size of a block taken from the stream at a time, and of the first
    // block: a small input costs no more than it holds, and one that fills
    // the first block goes on in blocks of the full size.
    static constexpr std::size_t blockSize = std::size_t{1} << 20;
    static constexpr std::size_t firstBlockSize = std::size_t{1} << 16;

    const char* next = nullptr;
    const char* end = nullptr;

    // Keeps the characters from next to end (moved to the front of the
    // buffer, which grows to hold them) and appends the next block of the
    // stream behind them; false, with the window as it was, when the stream
    // has no more characters. The buffer grows only with characters that
    // really arrived. The stream's state is left alone.
    bool refill(std::istream& stream);

    // The number of characters consumed since the start of the input.
    std::uint64_t offset() const { return dropped_ + static_cast<std::uint64_t>(next - block_.get()); }

  private:
    void keepUnconsumed();

    std::unique_ptr<char[]> block_;
    std::size_t size_ = 0;                  // of block_
    std::size_t readSize_ = firstBlockSize; // asked of the stream at the next refill
    std::uint64_t dropped_ = 0;             // characters consumed and moved out of block_
};

} // namespace trevla
