#include "engine/output_file.h"

#include "core/messages.h"
#include "core/shown_text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace trevla {

void CStreamBuffer::noteFailure() {
    if (error_ == 0)
        error_ = errno != 0 ? errno : EIO;
}

CStreamBuffer::CStreamBuffer(std::FILE* file)
    : file_(file), interactive_(isatty(fileno(file)) != 0), block_(std::make_unique_for_overwrite<char[]>(blockSize)) {
    setp(block_.get(), block_.get() + blockSize);
}

// Writes text to the C stream; false, noting the failure, when not all of it
// was written.
bool CStreamBuffer::writeThrough(const char* text, std::size_t count) {
    if (count == 0)
        return true;
    errno = 0;
    if (std::fwrite(text, 1, count, file_) == count)
        return true;
    noteFailure();
    return false;
}

// Passes the gathered block on to the C stream and empties it.
bool CStreamBuffer::drain() {
    const bool written = writeThrough(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(block_.get(), block_.get() + blockSize);
    return written;
}

CStreamBuffer::int_type CStreamBuffer::overflow(int_type c) {
    if (!drain())
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize CStreamBuffer::xsputn(const char* text, std::streamsize count) {
    const auto size = static_cast<std::size_t>(count);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), text, size);
        pbump(static_cast<int>(size));
        return count;
    }
    if (!drain())
        return 0;
    if (size >= blockSize)
        return writeThrough(text, size) ? count : 0;
    std::memcpy(pptr(), text, size);
    pbump(static_cast<int>(size));
    return count;
}

int CStreamBuffer::sync() {
    return !interactive_ || drain() ? 0 : -1;
}

bool CStreamBuffer::flushAll() {
    drain();
    errno = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_))
        noteFailure();
    return error_ == 0;
}

OutputTarget::OutputTarget(std::FILE* standardOutput, std::optional<std::string> path)
    : standardOutput_(standardOutput), path_(std::move(path)) {}

OutputTarget::~OutputTarget() {
    discard();
}

std::string OutputTarget::displayName() const {
    return path_ ? shownFileName(*path_) : "standard output";
}

// A descriptor named as the output must be open for writing.
bool OutputTarget::prepareDescriptor() {
    if (descriptor_.kind == DescriptorName::Kind::Foreign) {
        reportError("Can't create %s: %s\n", displayName(), std::strerror(EACCES));
        return false;
    }
    const int flags = fcntl(descriptor_.descriptor, F_GETFL);
    const int access = flags & O_ACCMODE;
    if (flags < 0 || (access != O_WRONLY && access != O_RDWR)) {
        reportError("Can't create %s: %s\n", displayName(), std::strerror(EBADF));
        return false;
    }
    return true;
}

bool OutputTarget::prepare() {
    if (!path_)
        return true;
    descriptor_ = descriptorNamed(*path_);
    if (descriptor_.kind != DescriptorName::Kind::None)
        return prepareDescriptor();
    if (int error = planOutput(*path_, plan_)) {
        reportError("Can't create %s: %s\n", displayName(), std::strerror(error));
        return false;
    }
    return true;
}

// Standard output itself for descriptor 1, else a stream of its own on a
// copy of the descriptor, so closing it leaves the descriptor open.
std::FILE* OutputTarget::openDescriptor() {
    if (descriptor_.descriptor == STDOUT_FILENO)
        return standardOutput_;
    const int copy = fcntl(descriptor_.descriptor, F_DUPFD_CLOEXEC, 3);
    if (copy < 0)
        return nullptr;
    file_ = fdopen(copy, "w");
    if (!file_)
        ::close(copy);
    return file_;
}

std::ostream* OutputTarget::open() {
    std::FILE* file = standardOutput_;
    if (descriptor_.kind == DescriptorName::Kind::Own) {
        errno = 0;
        file = openDescriptor();
        if (!file) {
            reportError("Can't create %s: %s\n", displayName(), std::strerror(errno != 0 ? errno : EIO));
            return nullptr;
        }
    } else if (path_) {
        errno = 0;
        file = plan_.inPlace ? (file_ = std::fopen(plan_.target.c_str(), "w")) : temporary_.create(plan_.target);
        if (!file) {
            reportError("Can't create %s: %s\n", displayName(), std::strerror(errno != 0 ? errno : EIO));
            return nullptr;
        }
    }
    buffer_ = std::make_unique<CStreamBuffer>(file);
    stream_ = std::make_unique<std::ostream>(buffer_.get());
    return stream_.get();
}

// Flushes what was written and puts it in place: 0, or the error number of
// the first step that failed.
int OutputTarget::finish() {
    if (!buffer_)
        return 0;
    if (!buffer_->flushAll()) {
        discard();
        return buffer_->error();
    }
    if (path_ && !plan_.inPlace && !writesThrough())
        return plan_.copyOver ? temporary_.copyOver() : temporary_.commit();
    if (!file_)
        return 0;
    errno = 0;
    int closed = std::fclose(file_);
    file_ = nullptr;
    return closed == 0 ? 0 : errno != 0 ? errno : EIO;
}

bool OutputTarget::close() {
    int error = finish();
    if (error != 0)
        reportError("Can't write %s: %s\n", displayName(), std::strerror(error));
    return error == 0;
}

// Standard output, and a descriptor named as the output, keep what was
// written to them, as they would unbuffered.
void OutputTarget::discard() {
    if (writesThrough() && buffer_)
        buffer_->flushAll();
    temporary_.discard();
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
}

} // namespace trevla
