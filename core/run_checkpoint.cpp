/*
 * Asks the one installed watcher at each checkpoint; when it says stop, the run reports the
 * cancellation and unwinds by throwing.
 */
#include "core/run_checkpoint.h"

#include "core/messages.h"

namespace trevla {
namespace {

CheckpointWatcher* watcher = nullptr;

} // namespace

void setCheckpointWatcher(CheckpointWatcher* newWatcher) {
    watcher = newWatcher;
}

void passCheckpoint(Checkpoint point) {
    if (!watcher || !watcher->stopAt(point))
        return;
    reportError("Cancelled.\n");
    throw RunCancelled{};
}

} // namespace trevla
