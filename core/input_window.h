#pragma once

#include <cstddef>
#include <istream>
#include <memory>

namespace trevla {

// The block of input characters the tokenizers of one input read in place:
// the characters from `next` to `end` have been taken from the stream and not
// yet consumed. Every tokenizer on an input shares its window, so a token one
// of them has not consumed is still there for the next.
class InputWindow {
  public:
    // The size of a block taken from the stream at a time, and of the first
    // block: a small input costs no more than it holds, and one that fills
    // the first block goes on in blocks of the full size.
    static constexpr std::size_t blockSize = std::size_t{1} << 20;
    static constexpr std::size_t firstBlockSize = std::size_t{1} << 16;

    const char* next = nullptr;
    const char* end = nullptr;

    // Replaces the consumed window with the next block of the stream; false,
    // with an empty window, when the stream has no more characters. The
    // stream's state is left alone.
    bool refill(std::istream& stream);

  private:
    std::unique_ptr<char[]> block_;
    std::size_t size_ = 0; // of block_
};

} // namespace trevla
