#include "meshfile/input_blocks.h"

#include "core/messages.h"

#include <cstring>

namespace trevla {
namespace {

// The position of the first line break (LF or CR) in text from `from` on;
// text.size() when there is none.
std::size_t findBreak(std::string_view text, std::size_t from) {
    if (from >= text.size())
        return text.size();
    const void* lf = std::memchr(text.data() + from, '\n', text.size() - from);
    const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
    const void* cr = std::memchr(text.data() + from, '\r', lfAt - from);
    return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text.data()) : lfAt;
}

} // namespace

bool InputBlocks::nextLine(std::string_view& line) {
    if (overlong_)
        return false;
    std::size_t searched = 0; // bytes behind the position known to hold no line break
    bool more = true;         // whether the stream may hold more bytes
    for (;;) {
        std::string_view text = available();
        const std::size_t at = findBreak(text, searched);
        // A CR that ends the bytes read may be the first half of a CRLF.
        const bool undecided = more && at + 1 == text.size() && text[at] == '\r';
        if (at < text.size() && !undecided) {
            line = text.substr(0, at);
            consume(at + (text.substr(at, 2) == "\r\n" ? 2 : 1));
            break;
        }
        searched = at;
        if (at > maxLineLength) {
            overlong_ = true;
            reportLineError(line_ + 1, "the line is longer than 64 MiB\n");
            return false;
        }
        // A refill moves the window's bytes, so the text is looked at anew.
        if (more) {
            more = window_.refill(stream_);
            continue;
        }
        if (text.empty())
            return false;
        line = text;
        consume(text.size());
        break;
    }
    ++line_;
    return true;
}

} // namespace trevla
