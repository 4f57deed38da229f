#include "engine/input_file.h"

namespace trevla {

InputFileBuffer::~InputFileBuffer() {
    if (file_)
        std::fclose(file_);
}

bool InputFileBuffer::open(const std::string& name) {
    file_ = std::fopen(name.c_str(), "r");
    if (!file_)
        return false;
    block_ = std::make_unique<char[]>(blockSize);
    return true;
}

void InputFileBuffer::reportTo(ReadProgress* progress, std::uint64_t size) {
    progress_ = progress;
    size_ = size;
}

InputFileBuffer::int_type InputFileBuffer::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    std::size_t count = file_ ? std::fread(block_.get(), 1, blockSize, file_) : 0;
    if (count == 0)
        return traits_type::eof();
    bytesRead_ += count;
    if (progress_)
        progress_->advanced(bytesRead_, size_);
    setg(block_.get(), block_.get(), block_.get() + count);
    return traits_type::to_int_type(*gptr());
}

} // namespace trevla
