/*
 * Works out whether an output name stands for one of the process's own open descriptors.
 * descriptorNamed matches the fixed names /dev/stdout and /dev/stderr, then the /dev/fd/N form,
 * and hands the /proc/PID/fd/N form to procDescriptor. That function splits the path into a
 * process part and a descriptor part. Every number passes through wholeNumber, and every
 * descriptor through own's range check.
 */
#include "engine/descriptor_name.h"

#include <charconv>
#include <string_view>
#include <unistd.h>

namespace trevla {
namespace {

// The number that is all of text, or -1.
long wholeNumber(std::string_view text) {
    long value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars would accept a leading minus, so "-0" is refused here explicitly. Text with
    // anything after the digits is refused too, since end stops short: "12x" gives -1.
    return error == std::errc{} && end == text.data() + text.size() && !text.empty() && text[0] != '-' ? value : -1;
}

DescriptorName own(long descriptor) {
    // A number out of range gives Kind::None, not an error, so "/dev/fd/99999999" is treated as an
    // ordinary name.
    if (descriptor < 0 || descriptor > 1 << 20)
        return {};
    return {DescriptorName::Kind::Own, static_cast<int>(descriptor)};
}

// /proc/PID/fd/N: the process and the descriptor.
DescriptorName procDescriptor(std::string_view rest) {
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || !rest.substr(slash).starts_with("/fd/"))
        return {};
    const std::string_view process = rest.substr(0, slash);
    const long descriptor = wholeNumber(rest.substr(slash + 4));
    if (descriptor < 0)
        return {};
    // "/proc/self/fd/3", or this process's own PID, gives Own with descriptor 3.
    if (process == "self" || process == "thread-self" || wholeNumber(process) == getpid())
        return own(descriptor);
    // A process part that is not a number, such as "/proc/abc/fd/1", is an ordinary name; any
    // other numeric PID is Foreign.
    if (wholeNumber(process) < 0)
        return {};
    return {DescriptorName::Kind::Foreign, -1};
}

} // namespace

DescriptorName descriptorNamed(const std::string& name) {
    const std::string_view path = name;
    if (path == "/dev/stdout")
        return own(STDOUT_FILENO);
    if (path == "/dev/stderr")
        return own(STDERR_FILENO);
    if (path.starts_with("/dev/fd/"))
        return own(wholeNumber(path.substr(8)));
    if (path.starts_with("/proc/"))
        return procDescriptor(path.substr(6));
    return {};
}

} // namespace trevla
