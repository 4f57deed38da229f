#pragma once

#include "core/messages.h"
#include "engine/input_file.h"

#include <chrono>
#include <cstdio>

namespace trevla::cli {

// The progress line of a large input on a terminal, and the message sink
// that keeps it out of the way: the line is erased before every message
// and at the end, and redrawn at most a few times a second.
class TerminalProgress : public ReadProgress, public MessageSink {
  public:
    // Files smaller than this are read too quickly to need a progress line.
    static constexpr std::uint64_t smallestShown = 8u << 20;

    explicit TerminalProgress(std::FILE* terminal) : terminal_(terminal) {}

    void advanced(std::uint64_t bytesRead, std::uint64_t size) override;
    void finished() override;
    void appendLine(std::string_view line) override;

  private:
    void erase();

    std::FILE* terminal_;
    std::size_t shownLength_ = 0;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

} // namespace trevla::cli
