#include "engine/atomic_output.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace trevla {
namespace {

namespace fs = std::filesystem;

constexpr int maximumLinkHops = 40;
constexpr std::size_t nameRoom = 255;
constexpr std::size_t suffixLength = 6;

std::string folderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// The name that `path` finally stands for once every symbolic link on its
// last component is followed (a dangling link gives the name it points to).
int followLinks(std::string path, std::string& target) {
    for (int hop = 0; hop < maximumLinkHops; ++hop) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            target = path;
            return 0;
        }
        std::error_code error;
        fs::path link = fs::read_symlink(path, error);
        if (error)
            return error.value();
        path = link.is_absolute() ? link.string() : (fs::path(folderOf(path)) / link).string();
    }
    return ELOOP;
}

int accessError(const std::string& path, int mode) {
    return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

// `.NAME.XXXXXX` beside the target, NAME shortened to keep within the
// longest file name.
std::string temporaryName(const std::string& target) {
    static std::mt19937 random{std::random_device{}()};
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string base = fs::path(target).filename().string();
    std::string name(1, '.');
    name.append(base, 0, nameRoom - suffixLength - 2);
    name.push_back('.');
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    for (std::size_t i = 0; i < suffixLength; ++i)
        name.push_back(letters[pick(random)]);
    return (fs::path(folderOf(target)) / name).string();
}

// The temporary file being written, for the handler of the signals that
// end a run: a handler may only read plain memory and call unlink.
char pendingPath[PATH_MAX];
volatile std::sig_atomic_t pending = 0;

extern "C" void removePendingAndDie(int signal) {
    if (pending)
        unlink(pendingPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Removes the temporary file on SIGTERM, SIGINT and SIGHUP, then dies of the
// signal as before; a signal the process ignores stays ignored.
void removeOnSignals() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction action {};
        if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN)
            continue;
        action.sa_handler = removePendingAndDie;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(signal, &action, nullptr);
    }
}

void setPending(const std::string& path) {
    pending = 0;
    if (path.size() >= sizeof pendingPath)
        return;
    std::memcpy(pendingPath, path.c_str(), path.size() + 1);
    pending = 1;
}

// Gives the file open at `descriptor` the mode, the owner and group (where
// the process may: a refusal is no fault) and the extended attributes of the
// file it will replace.
void keepAttributes(const std::string& target, int descriptor, const struct stat& status) {
    fchmod(descriptor, status.st_mode & 07777);
    if (fchown(descriptor, status.st_uid, status.st_gid) == 0)
        fchmod(descriptor, status.st_mode & 07777); // a change of owner drops set-id bits
    const ssize_t listSize = listxattr(target.c_str(), nullptr, 0);
    if (listSize <= 0)
        return;
    std::string names(static_cast<std::size_t>(listSize), '\0');
    const ssize_t listed = listxattr(target.c_str(), names.data(), names.size());
    for (std::size_t at = 0; listed > 0 && at < static_cast<std::size_t>(listed); at = names.find('\0', at) + 1) {
        const char* name = names.c_str() + at;
        const ssize_t size = getxattr(target.c_str(), name, nullptr, 0);
        if (size < 0)
            continue;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = getxattr(target.c_str(), name, value.data(), value.size());
        if (got >= 0)
            fsetxattr(descriptor, name, value.data(), static_cast<std::size_t>(got), 0);
    }
}

} // namespace

int planOutput(const std::string& name, OutputPlan& plan) {
    if (int error = followLinks(name, plan.target))
        return error;
    struct stat status;
    if (stat(plan.target.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return EISDIR;
        plan.inPlace = !S_ISREG(status.st_mode);
        plan.copyOver = !plan.inPlace && status.st_nlink > 1;
        if (int error = accessError(plan.target, W_OK))
            return error;
        if (plan.inPlace)
            return 0;
    } else if (errno != ENOENT) {
        return errno;
    }
    const int folderError = accessError(folderOf(plan.target), W_OK | X_OK);
    // Without room for a temporary file beside it, a hard-linked file is
    // still written in place, as it may be.
    if (folderError != 0 && plan.copyOver) {
        plan.copyOver = false;
        plan.inPlace = true;
        return 0;
    }
    return folderError;
}

TemporaryFile::~TemporaryFile() {
    discard();
}

std::FILE* TemporaryFile::create(const std::string& target) {
    target_ = target;
    struct stat status;
    bool replacing = stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode);
    int descriptor = -1;
    while (descriptor < 0) {
        path_ = temporaryName(target);
        descriptor = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (descriptor < 0 && errno != EEXIST) {
            path_.clear();
            return nullptr;
        }
    }
    removeOnSignals();
    setPending(path_);
    if (replacing)
        keepAttributes(target, descriptor, status);
    file_ = fdopen(descriptor, "w");
    if (!file_) {
        int error = errno;
        close(descriptor);
        discard();
        errno = error;
    }
    return file_;
}

int TemporaryFile::commit() {
    pending = 0;
    int error = 0;
    errno = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_) || fsync(fileno(file_)) != 0)
        error = errno != 0 ? errno : EIO;
    if (std::fclose(file_) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    file_ = nullptr;
    if (error == 0 && std::rename(path_.c_str(), target_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        discard();
        return error;
    }
    path_.clear();
    int folder = open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return 0;
}

namespace {

// Copies the file `from` (of `size` bytes) over the start of `to`.
int copyBytes(int from, int to, off_t size) {
    static constexpr std::size_t chunk = std::size_t{1} << 20;
    std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(chunk);
    for (off_t done = 0; done < size;) {
        const ssize_t read = pread(from, buffer.get(), chunk, done);
        if (read <= 0)
            return read < 0 ? errno : EIO;
        for (ssize_t written = 0; written < read;) {
            const ssize_t n = pwrite(to, buffer.get() + written, static_cast<std::size_t>(read - written),
                                     done + written);
            if (n < 0)
                return errno;
            written += n;
        }
        done += read;
    }
    return 0;
}

} // namespace

int TemporaryFile::copyOver() {
    pending = 0;
    int error = 0;
    errno = 0;
    if (std::fflush(file_) != 0 || std::ferror(file_))
        error = errno != 0 ? errno : EIO;
    const int from = error == 0 ? open(path_.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    const int to = from >= 0 ? open(target_.c_str(), O_WRONLY | O_CLOEXEC) : -1;
    struct stat status {};
    if (error == 0 && (from < 0 || to < 0 || fstat(from, &status) != 0))
        error = errno;
    if (error == 0 && status.st_size > 0)
        error = posix_fallocate(to, 0, status.st_size);
    if (error == 0)
        error = copyBytes(from, to, status.st_size);
    if (error == 0 && (ftruncate(to, status.st_size) != 0 || fsync(to) != 0))
        error = errno;
    if (from >= 0)
        close(from);
    if (to >= 0 && close(to) != 0 && error == 0)
        error = errno;
    discard();
    return error;
}

void TemporaryFile::discard() {
    pending = 0;
    if (file_)
        std::fclose(file_);
    file_ = nullptr;
    if (!path_.empty())
        unlink(path_.c_str());
    path_.clear();
}

} // namespace trevla
