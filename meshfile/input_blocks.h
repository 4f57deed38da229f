#pragma once

#include "core/input_source.h"

#include <cstdint>
#include <string_view>

namespace trevla {

// A mesh file reader's view of its input's one window: whole lines (text
// formats) or runs of bytes (binary ones). It counts the lines handed out,
// and the window counts the bytes passed over, so messages can name the
// place of a fault. The window grows only with data that really arrived,
// never with a count announced in the file.
class InputBlocks {
  public:
    explicit InputBlocks(InputSource& source) : window_(source.window), stream_(source.stream) {}

    // Makes at least n bytes available behind the current position unless the
    // input ends first; true when they are.
    bool ensure(std::size_t n) {
        while (static_cast<std::size_t>(window_.end - window_.next) < n)
            if (!window_.refill(stream_))
                return false;
        return true;
    }
    // The bytes read but not yet passed over.
    std::string_view available() const {
        return {window_.next, static_cast<std::size_t>(window_.end - window_.next)};
    }
    // Passes over n of the available bytes.
    void consume(std::size_t n) { window_.next += n; }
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
    std::uint64_t offset() const { return window_.offset(); }

  private:
    InputWindow& window_;
    std::istream& stream_;
    unsigned line_ = 0;
    bool overlong_ = false;
};

} // namespace trevla
