#pragma once

#include "core/run_checkpoint.h"

#include <optional>
#include <string_view>

namespace didodadud {

// What a run is doing, as the window's progress bar says it.
enum class RunStage { Reading, Optimizing, ExtraCompression, Writing };

// The stage that one of the engine's message lines starts; none for lines
// that start none.
std::optional<RunStage> stageStartedBy(std::string_view line);

// The stage that a run enters at a checkpoint; none for checkpoints inside
// a stage.
std::optional<RunStage> stageStartedAt(trevla::Checkpoint point);

// The bar's text for a stage, as a progress bar's format: %p stands for the
// percentage of the input read.
std::string_view stageText(RunStage stage);

} // namespace didodadud
