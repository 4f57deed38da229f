/*
 * Reopens closed standard descriptors before any file is opened, then passes all of argv to
 * runCommandLine.
 */
#include "cli/command_line.h"
#include "cli/standard_descriptors.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    trevla::cli::openClosedStandardDescriptors();
    std::ios::sync_with_stdio(false);
    return trevla::cli::runCommandLine(std::vector<std::string>(argv, argv + argc));
}
