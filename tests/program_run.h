#pragma once

#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace trevla::testing {

// Replaces the calling (child) process with the built trevla program and
// words; ends the process with status 127 when it cannot be started.
[[noreturn]] void execTrevla(const std::vector<std::string>& words);

// A run of the built trevla program in a process of its own, with standard
// input from a file, standard output discarded and standard error on a
// pipe that the test reads.
class ProgramRun {
  public:
    // Starts the program with words. A fileLimit other than RLIM_INFINITY
    // limits the size of every file it writes (SIGXFSZ ignored, so a write
    // beyond it fails with EFBIG instead of ending the process).
    explicit ProgramRun(const std::vector<std::string>& words, const std::string& input = "/dev/null",
                        rlim_t fileLimit = RLIM_INFINITY);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The next line of standard error, without its newline; false at the end.
    bool nextLine(std::string& line);
    // Reads standard error to its end and waits for the program: its exit
    // status, or -1 when a signal ended it.
    int finish();
    void kill(int signal);

    std::string messages; // every line of standard error read so far

  private:
    pid_t pid_ = -1;
    int errors_ = -1;
};

} // namespace trevla::testing
