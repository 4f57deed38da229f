/*
 * Holds the pieces that fuzz targets share. An input's first byte picks options from a target's
 * list, and the rest is read as a scene in the named format. A scene that reads is written as SQZ
 * and must read back, with a second SQZ write read back and rewritten to the same bytes. When
 * every object is a mesh, the scene is also written as mesh and mesh2 text, and each must read
 * back into objects. A property that fails is printed to stderr and ends the process through
 * abort; all messages go to a sink that drops them.
 */
#include "tests/fuzz/fuzz_input.h"

#include "core/messages.h"
#include "core/settings.h"
#include "engine/options.h"
#include "scene/object_writers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace trevla::fuzz {
namespace {

// Messages cost time and say nothing a crash would not; they are dropped.
class DiscardedMessages : public MessageSink {
  public:
    void appendLine(std::string_view) override {}
};

// True when the SQZ text holds a value no reader takes back. It is searched
// for in the text because asking the scene (coordinatesFinite) would report
// an error for every such input.
bool holdsNonFinite(const std::string& sqz) {
    // This is a plain substring search, so any "inf" or "nan" anywhere in the text counts.
    return sqz.find("inf") != std::string::npos || sqz.find("nan") != std::string::npos;
}

// Reads text in the format with plain settings; true when it read without
// an error.
bool readCleanly(const std::string& text, std::string_view format, Union& scene) {
    // Options are reset to the defaults so that the options taken from the input byte do not
    // change how the written text is read back.
    useOptions({});
    const std::uint64_t errorsBefore = reportedErrorCount();
    // Errors reported during a read that still returns true also fail the check, because the error
    // counter is compared before and after.
    return readText(text, inputFormat(format), scene) && reportedErrorCount() == errorsBefore;
}

bool readSqzCleanly(const std::string& sqz, Union& scene) {
    return readCleanly(sqz, "sqz", scene);
}

// The scene text written reads back into at least one object.
void requireTextReadsBack(const std::string& text, const char* property) {
    // Empty text and text with non-finite values are skipped; anything else must read as "pov"
    // into at least one object.
    if (text.empty() || holdsNonFinite(text))
        return;
    Union back;
    require(readCleanly(text, "pov", back) && !back.objects.empty(), property);
}

} // namespace

std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

bool useOptions(const std::vector<std::string>& options) {
    // The sink is installed again on each call, before options are parsed.
    static DiscardedMessages discarded;
    setMessageSink(&discarded);
    // The first argument is a program name, as in an argv list, and the options follow it.
    std::vector<std::string> args{"trevla"};
    args.insert(args.end(), options.begin(), options.end());
    std::istringstream noInput;
    std::istream* input = nullptr;
    // A null input and an empty stream are passed, so parsing reads no input; the result is true
    // when parseOptions returns nonzero.
    return parseOptions(args, input, noInput) != 0;
}

const InputFormat& inputFormat(std::string_view name) {
    const InputFormat* format = findInputFormat(inputFormats(), name);
    // An unknown format name ends the process through require.
    require(format != nullptr, "the input format is a row of the table");
    return *format;
}

bool readText(std::string_view text, const InputFormat& format, Union& scene) {
    std::istringstream stream{std::string(text)};
    InputSource source{stream, 1, "", {}};
    return scene.read(source, format);
}

std::string writeSqz(const Union& scene) {
    std::ostringstream out;
    writeSqzRecords(out, scene.objects);
    return out.str();
}

std::vector<std::string> optionsFrom(std::uint8_t bits, const std::vector<std::string>& choices) {
    std::vector<std::string> options;
    // Bit i picks choices[i], so only the first eight choices can be used. For example, bits 0b101
    // with choices {a, b, c} give {a, c}.
    for (std::size_t i = 0; i < choices.size() && i < 8; ++i)
        if (bits & (1u << i))
            options.push_back(choices[i]);
    return options;
}

void requireSceneTextReadsBack(Union& scene) {
    const auto isMesh = [](const auto& object) { return object->typeName() == "mesh"; };
    // An empty scene passes all_of and goes on to be written.
    if (!std::all_of(scene.objects.begin(), scene.objects.end(), isMesh))
        return;
    std::ostringstream meshText;
    // Each text form is prepared just before it is written: mesh first, then mesh2.
    prepareSceneText(scene.objects);
    writeSceneText(meshText, scene.objects);
    requireTextReadsBack(meshText.str(), "the mesh text written reads back");
    prepareMesh2Text(scene.objects);
    std::ostringstream mesh2Text;
    writeMesh2Text(mesh2Text, scene.objects);
    requireTextReadsBack(mesh2Text.str(), "the mesh2 text written reads back");
}

void requireSqzReadsBack(const Union& scene) {
    std::string first = writeSqz(scene);
    if (holdsNonFinite(first))
        return;
    Union once;
    require(readSqzCleanly(first, once), "the SQZ written reads back");
    // The first write must read back cleanly and into the same number of objects.
    require(once.objects.size() == scene.objects.size(), "the SQZ written reads back into as many objects");
    std::string second = writeSqz(once);
    Union twice;
    require(readSqzCleanly(second, twice), "SQZ written from SQZ reads back");
    // Byte equality is checked only from the second write on: the SQZ written from the once-read
    // scene must come back unchanged.
    require(writeSqz(twice) == second, "SQZ written from SQZ reads back to the same bytes");
}

void readAndWriteBack(const std::uint8_t* data, std::size_t size, std::string_view format,
                      const std::vector<std::string>& choices) {
    // Empty input is ignored. Otherwise data[0] picks the options and the remaining size-1 bytes
    // are the text.
    if (size == 0)
        return;
    useOptions(optionsFrom(data[0], choices));
    Union scene;
    if (!readText(textOf(data + 1, size - 1), inputFormat(format), scene))
        return;
    requireSqzReadsBack(scene);
    requireSceneTextReadsBack(scene);
}

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // Words are split at newlines and NUL bytes, and empty pieces are dropped. Testing i == size
    // closes the last word: "a\n\nb" gives {"a", "b"}.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n' || text[i] == '\0') {
            if (i > start)
                words.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    return words;
}

void require(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "Property failed: %s\n", property);
    // abort ends the process at once, so the first failed property is the only one printed.
    std::abort();
}

} // namespace trevla::fuzz
