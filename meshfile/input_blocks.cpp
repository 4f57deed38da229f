#include "meshfile/input_blocks.h"

#include "core/messages.h"

#include <cstring>

namespace trevla {

// Moves the unread bytes to the front, then appends one block from the
// stream; false when the stream has nothing more.
bool InputBlocks::refill() {
    if (pos_ != 0) {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        dropped_ += pos_;
        end_ -= pos_;
        pos_ = 0;
    }
    if (buffer_.size() < end_ + readSize_)
        buffer_.resize(end_ + readSize_);
    std::streamsize count = stream_.rdbuf()->sgetn(buffer_.data() + end_, static_cast<std::streamsize>(readSize_));
    if (count <= 0)
        return false;
    if (static_cast<std::size_t>(count) == readSize_)
        readSize_ = blockSize;
    end_ += static_cast<std::size_t>(count);
    return true;
}

namespace {

// The position of the first line break (LF or CR) in text from `from` on;
// text.size() when there is none.
std::size_t findBreak(std::string_view text, std::size_t from) {
    const void* lf = std::memchr(text.data() + from, '\n', text.size() - from);
    const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
    const void* cr = std::memchr(text.data() + from, '\r', lfAt - from);
    return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text.data()) : lfAt;
}

} // namespace

bool InputBlocks::nextLine(std::string_view& line) {
    if (overlong_)
        return false;
    std::size_t searched = 0; // bytes behind pos_ known to hold no line break
    bool more = true;         // whether the stream may hold more bytes
    for (;;) {
        std::string_view text = available();
        const std::size_t at = findBreak(text, searched);
        // A CR that ends the bytes read may be the first half of a CRLF.
        const bool undecided = more && at + 1 == text.size() && text[at] == '\r';
        if (at < text.size() && !undecided) {
            line = text.substr(0, at);
            pos_ += at + (text.substr(at, 2) == "\r\n" ? 2 : 1);
            break;
        }
        searched = at;
        if (at > maxLineLength) {
            overlong_ = true;
            reportError("Error at line %u: the line is longer than 64 MiB\n", line_ + 1);
            return false;
        }
        if (more && refill())
            continue;
        more = false;
        if (at < text.size())
            continue;
        if (pos_ == end_)
            return false;
        line = available();
        pos_ = end_;
        break;
    }
    ++line_;
    return true;
}

} // namespace trevla
