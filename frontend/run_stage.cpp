/*
 * Maps the engine's message lines and checkpoints to the stages the progress bar names, and gives
 * each stage its bar text; both mappings answer none for anything they do not recognise.
 */
#include "frontend/run_stage.h"

namespace didodadud {

// The lines the engine prints as it starts the work of these stages.
std::optional<RunStage> stageStartedBy(std::string_view line) {
    // Lines must match exactly, with no trailing space or newline; any other line starts no stage.
    if (line == "Optimizing...")
        return RunStage::Optimizing;
    if (line == "Calculating extra compression...")
        return RunStage::ExtraCompression;
    return std::nullopt;
}

std::optional<RunStage> stageStartedAt(trevla::Checkpoint point) {
    if (point == trevla::Checkpoint::Writing)
        return RunStage::Writing;
    return std::nullopt;
}

std::string_view stageText(RunStage stage) {
    switch (stage) {
    case RunStage::Reading:
        // Qt replaces %p with the bar's percentage, so at 42 this reads "Reading: 42%".
        return "Reading: %p%";
    case RunStage::Optimizing:
        return "Optimizing...";
    case RunStage::ExtraCompression:
        return "Calculating extra compression...";
    case RunStage::Writing:
        return "Writing...";
    }
    return {};
}

} // namespace didodadud
