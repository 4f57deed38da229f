#include "cli/command_line.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    return trevla::cli::runCommandLine(std::vector<std::string>(argv, argv + argc));
}
