#pragma once

#include <string>
#include <vector>

namespace trevla::cli {

// The trevla command: --help and --version as the first argument, a hint on
// a terminal when nothing is given, a progress line for large inputs on a
// terminal, and otherwise the converter. Returns the exit status.
int runCommandLine(const std::vector<std::string>& args);

} // namespace trevla::cli
