#pragma once

#include "core/object.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace trevla {

class OutputTarget;
class ReadProgress;
struct InputSource;

// Takes the objects of a run as they were written, after every
// transformation: on the run's thread, once the output is complete and in
// place, and before the run frees them. The objects are the run's; a
// receiver only reads them and keeps no reference to them.
class WrittenObjectsReceiver {
  public:
    virtual ~WrittenObjectsReceiver() = default;
    virtual void take(const ObjectList& objects) = 0;
};

// The standard streams a run may use: the data of -i and the answer to the
// overwrite question come from `input`, the question goes to `prompt`, and
// SQZ or scene text goes to `output` when no output file is named. When
// `progress` is given, the reading of a named input file reports to it
// (never with -q). When `written` is given, a run that wrote its output
// hands it its objects; a run that fails hands it nothing.
struct StandardStreams {
    std::istream& input = std::cin;
    std::FILE* output = stdout;
    std::ostream& prompt = std::cerr;
    ReadProgress* progress = nullptr;
    WrittenObjectsReceiver* written = nullptr;
};

// Runs the converter on one argument vector (word 0 is the program name).
// Returns 0 on success, 1 on failure: an invalid option or word, a file that
// cannot be opened, created or written, or any error the run reported.
int runConverter(const std::vector<std::string>& args, StandardStreams streams = {});

// Reads the whole input, applies the run's transformations and writes the
// result to the output. The output is opened only when everything was read
// and transformed without an error and every coordinate is finite, and kept
// only when all of it was written; then `written`, when given, takes the
// objects. False when the run failed.
bool convert(InputSource& source, OutputTarget& output, WrittenObjectsReceiver* written = nullptr);

} // namespace trevla
