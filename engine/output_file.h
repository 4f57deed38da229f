#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace trevla {

// A stream buffer over a C stream that remembers the first failed write and
// the system's error number of it, so a full disk is never missed.
class CStreamBuffer : public std::streambuf {
  public:
    explicit CStreamBuffer(std::FILE* file) : file_(file) {}
    // Flushes the C stream; false when any write so far failed.
    bool flushAll();
    int error() const { return error_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

  private:
    void noteFailure();

    std::FILE* file_;
    int error_ = 0;
};

// The output of a run: standard output or a named file. A named file is
// created when it is missing, but an existing one keeps its content until
// the run has something to write (open), so a failed run never destroys it.
class OutputTarget {
  public:
    // Standard output when path is empty.
    OutputTarget(std::FILE* standardOutput, std::optional<std::string> path);
    ~OutputTarget();
    OutputTarget(const OutputTarget&) = delete;
    OutputTarget& operator=(const OutputTarget&) = delete;

    // Makes sure the file exists and may be written, without truncating it.
    // Reports "Can't create" and returns false when it cannot.
    bool prepare();
    // Truncates the file and returns the stream to write to; nullptr after
    // reporting why it could not be opened.
    std::ostream* open();
    // Flushes and closes; reports "Can't write" and returns false when any of
    // the output could not be written.
    bool close();

  private:
    std::string displayName() const;

    std::FILE* standardOutput_;
    std::optional<std::string> path_;
    std::FILE* file_ = nullptr;
    std::unique_ptr<CStreamBuffer> buffer_;
    std::unique_ptr<std::ostream> stream_;
};

} // namespace trevla
