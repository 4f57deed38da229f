#include "engine/output_file.h"

#include "core/messages.h"

#include <cerrno>
#include <cstring>

namespace trevla {

void CStreamBuffer::noteFailure() {
    if (error_ == 0)
        error_ = errno != 0 ? errno : EIO;
}

CStreamBuffer::int_type CStreamBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    if (std::fputc(c, file_) == EOF) {
        noteFailure();
        return traits_type::eof();
    }
    return c;
}

std::streamsize CStreamBuffer::xsputn(const char* text, std::streamsize count) {
    std::size_t written = std::fwrite(text, 1, static_cast<std::size_t>(count), file_);
    if (written != static_cast<std::size_t>(count))
        noteFailure();
    return static_cast<std::streamsize>(written);
}

bool CStreamBuffer::flushAll() {
    errno = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_))
        noteFailure();
    return error_ == 0;
}

OutputTarget::OutputTarget(std::FILE* standardOutput, std::optional<std::string> path)
    : standardOutput_(standardOutput), path_(std::move(path)) {}

OutputTarget::~OutputTarget() {
    if (file_)
        std::fclose(file_);
}

std::string OutputTarget::displayName() const {
    return path_ ? *path_ : "standard output";
}

bool OutputTarget::prepare() {
    if (!path_)
        return true;
    errno = 0;
    std::FILE* probe = std::fopen(path_->c_str(), "a");
    if (!probe) {
        reportError("Can't create %s: %s\n", *path_, std::strerror(errno));
        return false;
    }
    std::fclose(probe);
    return true;
}

std::ostream* OutputTarget::open() {
    std::FILE* file = standardOutput_;
    if (path_) {
        errno = 0;
        file_ = std::fopen(path_->c_str(), "w");
        if (!file_) {
            reportError("Can't create %s: %s\n", *path_, std::strerror(errno));
            return nullptr;
        }
        file = file_;
    }
    buffer_ = std::make_unique<CStreamBuffer>(file);
    stream_ = std::make_unique<std::ostream>(buffer_.get());
    return stream_.get();
}

bool OutputTarget::close() {
    bool written = !buffer_ || buffer_->flushAll();
    int error = written ? 0 : buffer_->error();
    if (file_) {
        errno = 0;
        if (std::fclose(file_) != 0 && written) {
            written = false;
            error = errno != 0 ? errno : EIO;
        }
        file_ = nullptr;
    }
    if (!written)
        reportError("Can't write %s: %s\n", displayName(), std::strerror(error));
    return written;
}

} // namespace trevla
