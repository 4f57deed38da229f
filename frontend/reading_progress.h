#pragma once

#include "engine/input_file.h"

class QProgressBar;

namespace didodadud {

// Shows how far the reading of a large input has come on a progress bar that
// is hidden at other times. A run blocks the window's thread, so the bar is
// repainted at once rather than through the event loop, as the pane is; no
// events are processed, so nothing the user does reaches the window.
class ReadingProgress : public trevla::ReadProgress {
  public:
    // Inputs smaller than this are read too quickly to need a bar.
    static constexpr std::uint64_t smallestShown = 8u << 20;

    explicit ReadingProgress(QProgressBar& bar);

    void advanced(std::uint64_t bytesRead, std::uint64_t size) override;
    void finished() override;

  private:
    QProgressBar& bar_;
};

} // namespace didodadud
