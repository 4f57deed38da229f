#pragma once

#include <istream>
#include <string>

namespace trevla {

// The input of a run: one stream and the current line, shared by every
// reader, and the input file's name (empty for standard input), which a
// reader needs to find files the input refers to.
struct InputSource {
    std::istream& stream;
    unsigned line = 1;
    std::string path;
};

} // namespace trevla
