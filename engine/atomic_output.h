#pragma once

#include <cstdio>
#include <string>

namespace trevla {

// Where and how a named output is written. The data of a regular file goes
// to a temporary file beside it first; once complete, a file with one link
// (or a name that does not exist yet) is replaced by renaming the temporary
// file over it, and a file with several hard links, which renaming would
// split, gets the temporary file's bytes copied over it in place. Anything
// else (a device, a pipe) is written in place, as renaming cannot apply to it.
struct OutputPlan {
    std::string target; // the name after following symbolic links
    bool inPlace = false;
    bool copyOver = false; // a regular file with several links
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
    // Flushes the file and copies its bytes over the target, which keeps its
    // links: the target's new length is reserved first, so a full disk
    // leaves it as it was; only a kill during the copy itself can leave it
    // part new. 0, or the system's error number of the step that failed;
    // the temporary file is removed either way.
    int copyOver();
    // Closes and removes the file, if there is one.
    void discard();

  private:
    std::string target_;
    std::string path_;
    std::FILE* file_ = nullptr;
};

} // namespace trevla
