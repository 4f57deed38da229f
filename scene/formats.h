#pragma once

#include "core/input_source.h"
#include "core/object.h"
#include "core/settings.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace trevla {

// Reads the objects of a whole input and appends them to `objects`, in input
// order. Every reader keeps one contract: at a fault it reports it once,
// naming its place (reportLineError, reportByteError, or "Error in NAME:"
// for a whole file), and returns false; the objects finished before the
// fault stay in the list, and the run writes nothing. A reader that reaches
// the end of its input returns true. When a read ends with no objects, the
// row's `nothingFound` line follows whatever the reader said.
using ReadOperation = bool (*)(InputSource& source, ObjectList& objects);

// Writes every object of the list to out, in list order; false when an
// object could not be written (reported).
using WriteOperation = bool (*)(std::ostream& out, const ObjectList& objects);

// One form the converter reads. It is chosen by its option, else by its
// name given to --from, else by the ending of the input file's name, else it
// is the default (the first row with neither option nor ending).
struct InputFormat {
    std::string_view name;
    bool Settings::*option = nullptr;    // the flag of the option that chooses it
    std::vector<std::string> extensions; // lower-case file name endings with the dot
    ReadOperation read = nullptr;
    // How a hint names a file of this format ("an OBJ file"); the formats
    // with a label are the ones --from names.
    std::string_view label;
    // Whether the first bytes of an input mark it as this format; null when
    // the format has no such mark.
    bool (*looksLike)(std::string_view head) = nullptr;
    // The line that says a read found nothing; empty when the reader says it
    // itself.
    std::string_view nothingFound = "No objects found";
};

// One form the converter writes. It is chosen by its option, else it is the
// default (the first row without one).
struct OutputFormat {
    std::string_view name;
    bool Settings::*option = nullptr;
    WriteOperation write = nullptr;
    // Readies the objects for the writer, before anything is written; null
    // when the writer takes them as they are.
    void (*prepare)(ObjectList& objects) = nullptr;
};

// Every input and every output format, in the order they are tried.
const std::vector<InputFormat>& inputFormats();
const std::vector<OutputFormat>& outputFormats();

// The row of `table` named `name`; null when there is none.
const InputFormat* findInputFormat(const std::vector<InputFormat>& table, std::string_view name);

// The names --from takes: the rows with a label, in table order, joined by
// ", ".
std::string fromNames(const std::vector<InputFormat>& table);

// The first row other than `chosen` whose mark the first bytes of an input
// (`head`) carry; null when there is none.
const InputFormat* formatMarkedBy(const std::vector<InputFormat>& table, std::string_view head,
                                  const InputFormat& chosen);

// The input format of the run for an input named `path` (empty for standard
// input): the first row whose option is set in `settings`, else the row
// --from names (`settings.inputFormat`), else the first whose extension ends
// the name (in any case), else the default row. The
// table must hold a default row.
const InputFormat& chooseInputFormat(const std::vector<InputFormat>& table, const std::string& path);

// The output format of the run: the first row whose option is set, else the
// default row, which the table must hold.
const OutputFormat& chooseOutputFormat(const std::vector<OutputFormat>& table);

} // namespace trevla
