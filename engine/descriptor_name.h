#pragma once

#include <string>

namespace trevla {

// What an output name stands for when it names an open descriptor of the
// process: /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N and
// /proc/PID/fd/N with the process's own PID. Such an output is written to
// that descriptor itself, as standard output is: never reopened, never
// truncated, never replaced. /proc/PID/fd/N of another process is refused.
struct DescriptorName {
    enum class Kind { None, Own, Foreign };
    Kind kind = Kind::None;
    int descriptor = -1; // for Own
};

DescriptorName descriptorNamed(const std::string& name);

} // namespace trevla
