/*
 * Reads a named file or standard input in blocks no larger than blockSize, passing a checkpoint
 * before each read. It keeps the first headSize bytes and reports the running total to the
 * progress receiver. underflow serves character-level reads from a block of its own. xsgetn reads
 * bulk requests straight into the caller's memory.
 */
#include "engine/input_file.h"

#include "core/messages.h"
#include "core/run_checkpoint.h"
#include "core/shown_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace trevla {

InputFileBuffer::~InputFileBuffer() {
    // Standard input is never owned (openStandardInput leaves owned_ false), so it stays open.
    if (file_ && owned_)
        std::fclose(file_);
}

bool InputFileBuffer::open(const std::string& name) {
    file_ = std::fopen(name.c_str(), "r");
    if (!file_)
        return false;
    owned_ = true;
    name_ = shownFileName(name);
    return true;
}

void InputFileBuffer::openStandardInput() {
    file_ = stdin;
    name_ = "standard input";
}

void InputFileBuffer::reportTo(ReadProgress* progress, std::uint64_t size) {
    progress_ = progress;
    size_ = size;
}

// Reads up to `size` characters into `into`: the characters read, 0 at the
// end of the file. A failed read is reported and thrown.
std::size_t InputFileBuffer::readBlock(char* into, std::size_t size) {
    if (!file_)
        return 0;
    passCheckpoint(Checkpoint::InputBlock);
    // Cleared so that a failure which sets no errno is reported as EIO rather than with a stale
    // number.
    errno = 0;
    std::size_t count = std::fread(into, 1, size, file_);
    if (std::ferror(file_)) {
        reportError("Can't read %s: %s\n", name_, std::strerror(errno != 0 ? errno : EIO));
        throw InputReadFailure{};
    }
    if (count == 0)
        return 0;
    // head_ fills across reads until it is full; reads of 3000 and then 2000 bytes append 3000 and
    // then 1096.
    if (head_.size() < headSize)
        head_.append(into, std::min(count, headSize - head_.size()));
    bytesRead_ += count;
    if (progress_)
        progress_->advanced(bytesRead_, size_);
    return count;
}

InputFileBuffer::int_type InputFileBuffer::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    // Allocated only once a character-level read is needed; readBlock overwrites it, so no zeroing
    // is done.
    if (!block_)
        block_ = std::make_unique_for_overwrite<char[]>(blockSize);
    std::size_t count = readBlock(block_.get(), blockSize);
    if (count == 0)
        return traits_type::eof();
    setg(block_.get(), block_.get(), block_.get() + count);
    return traits_type::to_int_type(*gptr());
}

std::streamsize InputFileBuffer::xsgetn(char* into, std::streamsize count) {
    // Characters still buffered must be handed out first to keep their order; the base version
    // does that and refills through underflow.
    if (gptr() < egptr())
        return std::streambuf::xsgetn(into, count);
    std::streamsize total = 0;
    while (total < count) {
        const auto size = static_cast<std::size_t>(std::min(count - total, static_cast<std::streamsize>(blockSize)));
        const std::size_t read = readBlock(into + total, size);
        total += static_cast<std::streamsize>(read);
        // A short read means the end of the file, since a read error has already thrown.
        if (read < size)
            break;
    }
    return total;
}

} // namespace trevla
