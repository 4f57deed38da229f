#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

namespace trevla {

// The input of a mesh file reader, read from its stream in large blocks and
// handed out as whole lines (text formats) or runs of bytes (binary ones).
// It counts the lines handed out and the bytes passed over, so messages can
// name the place of a fault. The buffer grows only with data that really
// arrived, never with a count announced in the file.
class InputBlocks {
  public:
    explicit InputBlocks(std::istream& stream) : stream_(stream) {}

    // Makes at least n bytes available behind the current position unless the
    // input ends first; true when they are.
    bool ensure(std::size_t n) {
        while (end_ - pos_ < n)
            if (!refill())
                return false;
        return true;
    }
    // The bytes read but not yet passed over.
    std::string_view available() const { return {buffer_.data() + pos_, end_ - pos_}; }
    // Passes over n of the available bytes.
    void consume(std::size_t n) { pos_ += n; }
    // The next line without its line break (LF, CRLF or a lone CR); false
    // at the end of the input, and after a line longer than maxLineLength,
    // which is reported ("Error at line N: ...") and ends the input. The
    // view holds until the next call.
    bool nextLine(std::string_view& line);
    // Whether the input ended at a line longer than maxLineLength.
    bool overlong() const { return overlong_; }
    // Far beyond any real line (a face of 100,000 corners is about 2 MB),
    // and the bound of what one line may hold in memory.
    static constexpr std::size_t maxLineLength = std::size_t{64} << 20;
    // The number of the line handed out last; 0 before the first.
    unsigned line() const { return line_; }
    // The number of bytes passed over since the start of the input.
    std::uint64_t offset() const { return dropped_ + pos_; }

  private:
    // A block taken from the stream at a time; the first is small, so a
    // small input costs no more than it holds.
    static constexpr std::size_t blockSize = 1 << 20;
    static constexpr std::size_t firstBlockSize = 1 << 16;

    bool refill();

    std::istream& stream_;
    std::string buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::size_t readSize_ = firstBlockSize; // asked of the stream at the next refill
    std::uint64_t dropped_ = 0; // bytes moved out of the front of buffer_
    unsigned line_ = 0;
    bool overlong_ = false;
};

} // namespace trevla
