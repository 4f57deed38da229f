#pragma once

#include "core/input_source.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <streambuf>
#include <string>

namespace trevla {

// Receives how far the reading of a named input file has come.
class ReadProgress {
  public:
    virtual ~ReadProgress() = default;
    // After every block read: the bytes read so far and the file's size
    // (0 when the input is not a regular file).
    virtual void advanced(std::uint64_t bytesRead, std::uint64_t size) = 0;
    // The run is over; nothing more will be read.
    virtual void finished() = 0;
};

// A stream buffer that reads a file in large blocks and reports each block
// to an optional ReadProgress. A failed read is reported ("Can't read NAME:
// reason") and thrown as InputReadFailure; it is never taken for the end of
// the file. A stream over it must let the failure through
// (exceptions(std::ios::badbit)).
// A request made while nothing is buffered (as the tokenizers' window and
// the file readers make theirs) is read straight into the caller's memory.
class InputFileBuffer : public std::streambuf {
  public:
    InputFileBuffer() = default;
    ~InputFileBuffer() override;
    InputFileBuffer(const InputFileBuffer&) = delete;
    InputFileBuffer& operator=(const InputFileBuffer&) = delete;

    // Opens the file for reading; false with errno set when it cannot.
    bool open(const std::string& name);
    // Reads the process's standard input, which stays open afterwards.
    void openStandardInput();
    void reportTo(ReadProgress* progress, std::uint64_t size);
    // The first bytes read (up to headSize), for a hint on what the input is.
    const std::string& head() const { return head_; }
    static constexpr std::size_t headSize = 4096;

  protected:
    int_type underflow() override;
    std::streamsize xsgetn(char* into, std::streamsize count) override;

  private:
    std::size_t readBlock(char* into, std::size_t size);

    // The largest read at a time, as large as the tokenizers' window.
    static constexpr std::size_t blockSize = InputWindow::blockSize;

    std::FILE* file_ = nullptr;
    bool owned_ = false;
    std::string name_;
    std::unique_ptr<char[]> block_;
    std::uint64_t bytesRead_ = 0;
    ReadProgress* progress_ = nullptr;
    std::uint64_t size_ = 0;
    std::string head_;
};

} // namespace trevla
