#pragma once

namespace trevla {

// The places where a run lets whoever started it look in and stop it: before
// each block of input is read, before each transformation, before the output
// is opened, and before a complete output takes the old file's place.
enum class Checkpoint { InputBlock, Transformation, Writing, Commit };

// Follows a run from outside. Told of every checkpoint the run passes, on the
// run's thread, and asked whether the run stops there.
class CheckpointWatcher {
  public:
    virtual ~CheckpointWatcher() = default;
    virtual bool stopAt(Checkpoint point) = 0;
};

// Thrown at the checkpoint where the watcher stopped the run, after
// "Cancelled." was reported: the run ends as a failed one, its output
// discarded on the way out.
struct RunCancelled {};

// Installs the program's one watcher; nullptr, as at the start, lets every
// run go on.
void setCheckpointWatcher(CheckpointWatcher* watcher);

// Tells the watcher the run reached `point`, and stops the run there when the
// watcher says so.
void passCheckpoint(Checkpoint point);

} // namespace trevla
