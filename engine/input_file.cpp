#include "engine/input_file.h"

#include "core/messages.h"

#include <cerrno>
#include <cstring>

namespace trevla {

InputFileBuffer::~InputFileBuffer() {
    if (file_ && owned_)
        std::fclose(file_);
}

bool InputFileBuffer::open(const std::string& name) {
    file_ = std::fopen(name.c_str(), "r");
    if (!file_)
        return false;
    owned_ = true;
    name_ = name;
    block_ = std::make_unique<char[]>(blockSize);
    return true;
}

void InputFileBuffer::openStandardInput() {
    file_ = stdin;
    name_ = "standard input";
    block_ = std::make_unique<char[]>(blockSize);
}

void InputFileBuffer::reportTo(ReadProgress* progress, std::uint64_t size) {
    progress_ = progress;
    size_ = size;
}

InputFileBuffer::int_type InputFileBuffer::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!file_ || failed_)
        return traits_type::eof();
    errno = 0;
    std::size_t count = std::fread(block_.get(), 1, blockSize, file_);
    if (std::ferror(file_)) {
        failed_ = true;
        reportError("Can't read %s: %s\n", name_, std::strerror(errno != 0 ? errno : EIO));
        return traits_type::eof();
    }
    if (count == 0)
        return traits_type::eof();
    bytesRead_ += count;
    if (progress_)
        progress_->advanced(bytesRead_, size_);
    setg(block_.get(), block_.get(), block_.get() + count);
    return traits_type::to_int_type(*gptr());
}

} // namespace trevla
