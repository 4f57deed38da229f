/*
 * Decides how a trevla run goes: --help and --version print their text and return 1 only when
 * flushing stdout fails. Without a terminal on standard error the converter runs plainly; on one,
 * a TerminalProgress serves as both the read progress and the message sink.
 */
#include "cli/command_line.h"

#include "cli/terminal_progress.h"
#include "cli/usage.h"
#include "engine/run_driver.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace trevla::cli {
namespace {

bool standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

int printText(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int convertOnTerminal(const std::vector<std::string>& args) {
    TerminalProgress progress(stderr);
    setMessageSink(&progress);
    int status = runConverter(args, {std::cin, stdout, std::cerr, &progress});
    // The sink is cleared before progress goes out of scope, so nothing writes to a destroyed
    // object.
    setMessageSink(nullptr);
    return status;
}

} // namespace

int runCommandLine(const std::vector<std::string>& args) {
    if (args.size() >= 2 && args[1] == "--help")
        return printText(usageText());
    if (args.size() >= 2 && args[1] == "--version")
        return printText(versionText());
    if (!standardErrorIsTerminal())
        return runConverter(args);
    // Only a hint: the converter still runs and reports on its own.
    if (args.size() < 2)
        std::fputs("trevla: nothing to convert; see trevla --help\n", stderr);
    return convertOnTerminal(args);
}

} // namespace trevla::cli
