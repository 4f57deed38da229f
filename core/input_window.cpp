#include "core/input_window.h"

namespace trevla {

bool InputWindow::refill(std::istream& stream) {
    std::streambuf* buffer = stream.rdbuf();
    if (!buffer)
        return false;
    if (size_ < blockSize && end == block_.get() + size_) {
        size_ = block_ ? blockSize : firstBlockSize;
        block_ = std::make_unique_for_overwrite<char[]>(size_);
    }
    const std::streamsize count = buffer->sgetn(block_.get(), static_cast<std::streamsize>(size_));
    next = block_.get();
    end = next + (count > 0 ? count : 0);
    return count > 0;
}

} // namespace trevla
