#pragma once

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace trevla {

class OutputTarget;
class ReadProgress;
struct InputSource;

// The standard streams a run may use: the data of -i and the answer to the
// overwrite question come from `input`, the question goes to `prompt`, and
// SQZ or scene text goes to `output` when no output file is named. When
// `progress` is given, the reading of a named input file reports to it
// (never with -q).
struct StandardStreams {
    std::istream& input = std::cin;
    std::FILE* output = stdout;
    std::ostream& prompt = std::cerr;
    ReadProgress* progress = nullptr;
};

// Runs the converter on one argument vector (word 0 is the program name).
// Returns 0 on success, 1 on failure: an invalid option or word, a file that
// cannot be opened, created or written, or any error the run reported.
int runConverter(const std::vector<std::string>& args, StandardStreams streams = {});

// Reads the whole input, applies the run's transformations and writes the
// result to the output. The output is opened only when everything was read
// and transformed without an error and every coordinate is finite, and kept
// only when all of it was written. False when the run failed.
bool convert(InputSource& source, OutputTarget& output);

} // namespace trevla
