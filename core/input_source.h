#pragma once

#include "core/input_window.h"

#include <cstdint>
#include <istream>
#include <string>

namespace trevla {

// What the tokenizers met in an input, outside comments, whichever reader
// asked: enough to say what the input holds when nothing was found in it.
struct InputMarks {
    bool meshKeyword = false;  // the word mesh or mesh2
    bool patchKeyword = false; // the word bicubic_patch
    bool sqzMagic = false;     // a quoted SQZ1, SQZ2 or SQZ3
};

// Thrown by the input's stream after it reported a failed read ("Can't read
// NAME: reason"): it ends the read at once, so no reader goes on to report
// the text it never got.
struct InputReadFailure {};

// The input of a run: one stream and the current line, shared by every
// reader, and the input file's name (empty for standard input), which a
// reader needs to find files the input refers to. The tokenizers read the
// stream through the window, block by block. The size of a regular input
// file (0 when unknown) bounds what a reader reserves up front. `head`, when
// the stream keeps them, holds the first bytes it delivered (filled as it is
// read), which tell what a file that yielded nothing really is.
struct InputSource {
    std::istream& stream;
    unsigned line = 1;
    std::string path;
    InputMarks marks;
    InputWindow window{};
    std::uint64_t size = 0;
    const std::string* head = nullptr;
};

} // namespace trevla
