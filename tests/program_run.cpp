/*
 * Starts the built trevla binary in a forked child, with standard input from a file, standard
 * output to /dev/null and standard error on a pipe. The parent reads that pipe a byte at a time
 * and reaps the child. finish drains the pipe before waitpid, so a child blocked on a full pipe
 * cannot stall the wait.
 */
#include "program_run.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trevla::testing {

void execTrevla(const std::vector<std::string>& words) {
    std::vector<char*> argv{const_cast<char*>(TREVLA_BINARY)};
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(TREVLA_BINARY, argv.data());
    // Reached only when execv fails; _exit ends the child without running the exit handlers copied
    // from the parent.
    _exit(127);
}

ProgramRun::ProgramRun(const std::vector<std::string>& words, const std::string& input, rlim_t fileLimit) {
    int pipeEnds[2];
    // If the pipe cannot be made, pid_ and errors_ stay -1, so nextLine gives false and finish
    // gives -1.
    if (pipe(pipeEnds) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(open(input.c_str(), O_RDONLY), STDIN_FILENO);
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        if (fileLimit != RLIM_INFINITY) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{fileLimit, fileLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execTrevla(words);
    }
    // The parent closes its copy of the write end, so that read returns end of file once the
    // child's copy is gone.
    close(pipeEnds[1]);
    errors_ = pipeEnds[0];
}

ProgramRun::~ProgramRun() {
    if (pid_ > 0)
        finish();
}

// Reads one byte per call; messages keeps each newline, and a last line without one still counts
// as a line.
bool ProgramRun::nextLine(std::string& line) {
    line.clear();
    char c;
    while (errors_ >= 0 && read(errors_, &c, 1) == 1) {
        messages.push_back(c);
        if (c == '\n')
            return true;
        line.push_back(c);
    }
    return !line.empty();
}

int ProgramRun::finish() {
    for (std::string line; nextLine(line);) {
    }
    if (errors_ >= 0)
        close(errors_);
    errors_ = -1;
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_)
        return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ProgramRun::kill(int signal) {
    if (pid_ > 0)
        ::kill(pid_, signal);
}

} // namespace trevla::testing
