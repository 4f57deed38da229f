#pragma once

#include "engine/input_file.h"
#include "frontend/run_stage.h"

class QProgressBar;

namespace didodadud {

// Shows on a progress bar what a run is doing: how far the reading of a
// large input has come, then the name of each stage after it. The bar shows
// only once the reading of a large input reports, and hides as the run ends.
// The run calls it on its own thread; the bar changes on the bar's thread,
// through its event loop, in the order of the calls.
class RunProgress : public trevla::ReadProgress {
  public:
    // Inputs smaller than this are read too quickly to need a bar.
    static constexpr std::uint64_t smallestShown = 8u << 20;

    explicit RunProgress(QProgressBar& bar);

    void advanced(std::uint64_t bytesRead, std::uint64_t size) override;
    void finished() override;
    // The run began `stage`; the bar says so, shown or not.
    void entered(RunStage stage);

  private:
    QProgressBar& bar_;
    int sentPercent_ = -1; // the percentage last sent to the bar in this run
};

} // namespace didodadud
