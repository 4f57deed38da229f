#pragma once

#include "engine/atomic_output.h"
#include "engine/descriptor_name.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace trevla {

// A stream buffer over a C stream that remembers the first failed write and
// the system's error number of it, so a full disk is never missed. Writes
// gather in a block of its own and go to the C stream a block at a time; on
// a terminal every flush of the stream passes them on, so lines show as they
// are written.
class CStreamBuffer : public std::streambuf {
  public:
    explicit CStreamBuffer(std::FILE* file);
    // Passes on what was written and flushes the C stream; false when any
    // write so far failed.
    bool flushAll();
    int error() const { return error_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

  private:
    static constexpr std::size_t blockSize = std::size_t{1} << 16;

    bool drain();
    bool writeThrough(const char* text, std::size_t count);
    void noteFailure();

    std::FILE* file_;
    bool interactive_;
    std::unique_ptr<char[]> block_;
    int error_ = 0;
};

// The output of a run: standard output or a named file. Nothing is created
// or changed before the run has something to write (open), and a named
// file is replaced only when all of it was written (close), so a failed or
// interrupted run leaves it as it was (see OutputPlan for the exceptions
// written in place). A name of one of the process's descriptors
// (DescriptorName) is written to that descriptor, as standard output is.
class OutputTarget {
  public:
    // Standard output when path is empty.
    OutputTarget(std::FILE* standardOutput, std::optional<std::string> path);
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Checks that the file can be created or replaced, without creating or
    // changing anything. Reports "Can't create" and returns false when not.
    bool prepare();
    // Returns the stream to write to; nullptr after reporting why it could
    // not be opened.
    std::ostream* open();
    // Flushes and closes, and puts a named file in place of the old one;
    // reports "Can't write" and returns false when any of the output could
    // not be written (the old file then stays as it was).
    bool close();
    // Drops what was written to a named file; the old one stays as it was.
    // What was written to standard output stays written.
    void discard();

  private:
    std::string displayName() const;
    bool prepareDescriptor();
    std::FILE* openDescriptor();
    // Whether what was written stays written, as on standard output.
    bool writesThrough() const { return !path_ || descriptor_.kind == DescriptorName::Kind::Own; }
    int finish();

    std::FILE* standardOutput_;
    std::optional<std::string> path_;
    DescriptorName descriptor_;
    OutputPlan plan_;
    TemporaryFile temporary_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<CStreamBuffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
};

} // namespace trevla
