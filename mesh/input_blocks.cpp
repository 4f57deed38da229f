#include "mesh/input_blocks.h"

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
    if (buffer_.size() < end_ + blockSize)
        buffer_.resize(end_ + blockSize);
    std::streamsize count = stream_.rdbuf()->sgetn(buffer_.data() + end_, blockSize);
    if (count <= 0)
        return false;
    end_ += static_cast<std::size_t>(count);
    return true;
}

bool InputBlocks::nextLine(std::string_view& line) {
    std::size_t searched = 0; // bytes behind pos_ known to hold no newline
    for (;;) {
        const char* start = buffer_.data() + pos_;
        const void* newline = std::memchr(start + searched, '\n', end_ - pos_ - searched);
        if (newline) {
            std::size_t length = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
            line = {start, length};
            pos_ += length + 1;
            break;
        }
        searched = end_ - pos_;
        if (!refill()) {
            if (pos_ == end_)
                return false;
            line = {buffer_.data() + pos_, end_ - pos_};
            pos_ = end_;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    ++line_;
    return true;
}

} // namespace trevla
