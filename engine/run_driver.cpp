/*
 * Runs one conversion from an argument vector. Options are parsed first, then the input is opened:
 * a named file, the process's standard input, or another stream given for -i. The output name is
 * checked against the input and against an existing file, which may need an overwrite answer,
 * before the output target is prepared and the transformation words are checked. convert then
 * reads the scene, transforms it and checks every coordinate, and only after that opens, writes
 * and commits the output. Errors count by how many were reported during the run, and the failures
 * thrown on the way all end in status 1.
 */
#include "engine/run_driver.h"

#include "core/messages.h"
#include "core/run_checkpoint.h"
#include "core/shown_text.h"
#include "core/settings.h"
#include "engine/descriptor_name.h"
#include "engine/finite_coordinates.h"
#include "engine/input_file.h"
#include "engine/option_hints.h"
#include "engine/options.h"
#include "engine/output_file.h"
#include "engine/transformations.h"
#include "scene/texture_names.h"
#include "scene/union.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace trevla {
namespace {

namespace fs = std::filesystem;

// The buffer is declared before the stream so it exists when the stream is built on it. With
// badbit in the mask, an exception thrown by the buffer is rethrown by the stream instead of only
// marking the stream bad.
struct InputFile {
    InputFile() { stream.exceptions(std::ios::badbit); }
    InputFileBuffer buffer;
    std::istream stream{&buffer};
};

// Opens the named input, reporting "Can't open" with the system's reason.
bool openInput(const std::string& name, InputFile& file) {
    // A directory is refused up front with the system's text for EISDIR, whatever the buffer's
    // open would make of it.
    std::error_code ignored;
    if (fs::is_directory(name, ignored)) {
        reportError("Can't open %s: %s\n", shownFileName(name), std::strerror(EISDIR));
        return false;
    }
    // errno is cleared so a failed open that sets none reports ENOENT's text rather than a stale
    // reason.
    errno = 0;
    if (!file.buffer.open(name)) {
        reportError("Can't open %s: %s\n", shownFileName(name), std::strerror(errno != 0 ? errno : ENOENT));
        return false;
    }
    return true;
}

// The size of a regular file; 0 for anything else or when it cannot be known.
std::uint64_t regularFileSize(const std::string& name) {
    std::error_code error;
    // file_size is asked only of a regular file; a pipe, or an error from either call, gives 0.
    const std::uint64_t size = fs::is_regular_file(name, error) ? fs::file_size(name, error) : 0;
    return error ? 0 : size;
}

// Lets a caller follow the reading of a named input of the given size.
void followReading(InputFile& file, std::uint64_t size, ReadProgress* progress) {
    if (progress && !settings.quiet)
        file.buffer.reportTo(progress, size);
}

// Tells the progress receiver that the run is over, however it ends.
struct ProgressEnd {
    ReadProgress* progress;
    // Runs on every return from runConverter and while an exception leaves it, so the receiver
    // hears the end exactly once.
    ~ProgressEnd() {
        if (progress)
            progress->finished();
    }
};

bool sameFile(const std::string& input, const std::string& output) {
    std::error_code ignored;
    // The names are compared first because equivalent fails, and so gives false, while the output
    // file does not exist yet.
    return input == output || fs::equivalent(input, output, ignored);
}

// True when the process's standard input is the named file itself.
bool standardInputIs(const std::string& name) {
    struct stat input, output;
    // Same device and inode; false when either call fails, for example when the output does not
    // exist yet.
    return fstat(STDIN_FILENO, &input) == 0 && stat(name.c_str(), &output) == 0 && input.st_dev == output.st_dev &&
           input.st_ino == output.st_ino;
}

// Allowed goes on, Declined ends the run with status 0, and Refused and Unanswered end it with 1.
enum class Overwrite { Allowed, Refused, Declined, Unanswered };

// The overwrite rules for an output file that exists already. Only an
// answer the user gave declines; an input that ends before any answer (a
// script, a pipe) is a failure, not a silent success.
Overwrite askOverwrite(const std::string& name, bool fromStandardInput, StandardStreams& streams) {
    std::error_code ignored;
    // An existence check that fails counts as no file, so the run goes on to prepare.
    if (settings.overwrite || !fs::exists(name, ignored))
        return Overwrite::Allowed;
    // The answer would have to come from the same input as the data, so an existing file needs -y.
    if (fromStandardInput) {
        reportError("File '%s' exists.\nUse the -y flag to overwrite (needed with the -i flag).\n", shownFileName(name));
        return Overwrite::Refused;
    }
    streams.prompt << "File '" << shownFileName(name) << "' exists. Overwrite? (y/n) " << std::flush;
    char answer = 0;
    // Reads one non-blank character; an input that has ended gives no answer.
    if (!(streams.input >> answer)) {
        streams.prompt << "\nUse the -y flag to overwrite.\n" << std::flush;
        return Overwrite::Unanswered;
    }
    // Only a lowercase 'y' allows; 'Y' or any other character declines.
    if (answer == 'y')
        return Overwrite::Allowed;
    streams.prompt << shownFileName(name) << " was left as it was.\n" << std::flush;
    return Overwrite::Declined;
}

} // namespace

bool convert(InputSource& source, OutputTarget& output, WrittenObjectsReceiver* written) {
    // An error reported without a false return still fails the run, as the count is compared after
    // each step.
    const std::uint64_t errorsBefore = reportedErrorCount();
    Union scene;
    if (!scene.read(source, chooseInputFormat(inputFormats(), source.path)) || reportedErrorCount() != errorsBefore)
        return false;
    if (!applyTransformations(scene, settings.transformations) || !coordinatesFinite(scene) ||
        reportedErrorCount() != errorsBefore)
        return false;
    passCheckpoint(Checkpoint::Writing);
    std::ostream* out = output.open();
    if (!out)
        return false;
    if (!scene.write(*out, chooseOutputFormat(outputFormats()))) {
        output.discard();
        return false;
    }
    // Commit is passed before close, so no checkpoint comes between putting the output in place
    // and returning.
    passCheckpoint(Checkpoint::Commit);
    if (!output.close())
        return false;
    // The objects are handed over only after the output is in place, while the scene still holds
    // them.
    if (written)
        written->take(scene.objects);
    return true;
}

int runConverter(const std::vector<std::string>& args, StandardStreams streams) {
    const std::uint64_t errorsBefore = reportedErrorCount();
    std::istream* standardInput = nullptr;
    // p is the index of the first word left after the options; 0 means an option was invalid.
    unsigned p = parseOptions(args, standardInput, streams.input);
    if (p == 0) {
        hintInvalidOption(args);
        return 1;
    }
    noteIgnoredOptionText(args, p);
    // Nothing is left to read, so the run ends with status 0 and writes nothing.
    if (p >= args.size() && !standardInput)
        return 0;
    if (!standardInput && stopAtNumberApart(args, p))
        return 1;
    InputFile inputFile;
    std::optional<std::string> inputName;
    std::uint64_t inputSize = 0;
    // Progress is followed only for a named input.
    ProgressEnd progressEnd{standardInput ? nullptr : streams.progress};
    // -i reading the process's own std::cin goes through the buffer; any other -i stream is read
    // directly.
    const bool processInput = standardInput == &std::cin;
    if (processInput)
        inputFile.buffer.openStandardInput();
    if (!standardInput) {
        inputName = args[p++];
        if (!openInput(*inputName, inputFile))
            return 1;
        inputSize = regularFileSize(*inputName);
        followReading(inputFile, inputSize, streams.progress);
    }
    std::optional<std::string> outputName;
    // The next word names the output unless it starts with '-'. With "in out -s2", out is the
    // output; with "in -s2", the output is standard output.
    if (p < args.size() && args[p][0] != '-') {
        outputName = args[p++];
        if ((inputName && sameFile(*inputName, *outputName)) || (processInput && standardInputIs(*outputName))) {
            reportError("Source and destination files must be different.\n");
            return 1;
        }
        // A descriptor name writes to that descriptor, so it is never asked about as an existing
        // file.
        if (descriptorNamed(*outputName).kind == DescriptorName::Kind::None) {
            Overwrite overwrite = askOverwrite(*outputName, standardInput != nullptr, streams);
            if (overwrite != Overwrite::Allowed)
                return overwrite == Overwrite::Declined ? 0 : 1;
        }
    }
    // Standard output gives the prefix of the empty name.
    settings.texturePrefix = textureNamePrefix(outputName.value_or(""));
    OutputTarget output(streams.output, outputName);
    // The output is checked before the transformation words, so an uncreatable file is reported
    // first.
    if (!output.prepare())
        return 1;
    if (p < args.size() && !validateTransformations(args, p))
        return 1;
    std::istream& input = standardInput && !processInput ? *standardInput : inputFile.stream;
    InputSource source{input, 1, inputName.value_or(""), {}};
    source.size = inputSize;
    // Only the buffer's own stream has a head to offer.
    if (&input == &inputFile.stream)
        source.head = &inputFile.buffer.head();
    try {
        bool converted = convert(source, output, streams.written);
        return converted && reportedErrorCount() == errorsBefore ? 0 : 1;
    } catch (const InputReadFailure&) {
        return 1;
    } catch (const RunCancelled&) {
        return 1;
    } catch (const std::bad_alloc&) {
        // What was read is freed on the way here, and the output discarded.
        reportError("Not enough memory to read %s\n", inputName ? shownFileName(*inputName) : std::string("standard input"));
        return 1;
    }
}

} // namespace trevla
