#pragma once

#include <cstdio>
#include <string>

namespace trevla {

// Where and how a named output is written. A regular file with one link (or
// a name that does not exist yet) is replaced as a whole: the data goes to a
// temporary file beside it, which is renamed over it once complete. Anything
// else (a device, a pipe, a file with several hard links) is written in
// place, since renaming would split its links or cannot apply to it.
struct OutputPlan {
    std::string target; // the name after following symbolic links
    bool inPlace = false;
};

// Decides how `name` will be written and checks, without creating or
// changing anything, that it can be: 0, or the system's error number that
// creating or replacing it would meet.
int planOutput(const std::string& name, OutputPlan& plan);

// A temporary file `.NAME.XXXXXX` in the folder of its target, which either
// replaces the target whole (commit) or disappears (discard, destruction,
// or SIGTERM, SIGINT and SIGHUP, after which the process dies of the signal
// as it would have). One is pending at a time.
class TemporaryFile {
  public:
    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates the file with the target's mode, or the mode a plain create
    // would give when the target does not exist; nullptr with errno set when
    // it cannot be created.
    std::FILE* create(const std::string& target);
    // Flushes and syncs the file, closes it and renames it over the target:
    // 0, or the system's error number of the step that failed (the
    // temporary file is then removed and the target left as it was).
    int commit();
    // Closes and removes the file, if there is one.
    void discard();

  private:
    std::string target_;
    std::string path_;
    std::FILE* file_ = nullptr;
};

} // namespace trevla
