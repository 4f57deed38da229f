#include "tests/fuzz/fuzz_input.h"

#include "engine/messages.h"
#include "engine/settings.h"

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

} // namespace

std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

bool useOptions(const std::vector<std::string>& options) {
    static DiscardedMessages discarded;
    setMessageSink(&discarded);
    std::vector<std::string> args{"trevla"};
    args.insert(args.end(), options.begin(), options.end());
    std::istringstream noInput;
    std::istream* input = nullptr;
    return parseOptions(args, input, noInput) != 0;
}

bool readText(std::string_view text, Format form, Union& scene) {
    std::istringstream stream{std::string(text)};
    stream.precision(12);
    InputSource source{stream, 1, ""};
    return scene.read(source, form);
}

std::string writeText(Union& scene, Format form) {
    std::ostringstream out;
    out.precision(12);
    scene.write(out, form);
    return out.str();
}

std::vector<std::string> optionsFrom(std::uint8_t bits, const std::vector<std::string>& choices) {
    std::vector<std::string> options;
    for (std::size_t i = 0; i < choices.size() && i < 8; ++i)
        if (bits & (1u << i))
            options.push_back(choices[i]);
    return options;
}

void requireSqzReadsBack(Union& scene) {
    std::string first = writeText(scene, Format::Compressed);
    // A coordinate made infinite or not a number (by a transformation, or by
    // rounding a huge value) has no SQZ form that reads back; such a scene is
    // not checked here.
    if (first.find("inf") != std::string::npos || first.find("nan") != std::string::npos)
        return;
    useOptions({});
    Union once;
    require(readText(first, Format::Compressed, once), "the SQZ written reads back");
    require(once.objects.size() == scene.objects.size(), "the SQZ written reads back into as many objects");
    std::string second = writeText(once, Format::Compressed);
    Union twice;
    require(readText(second, Format::Compressed, twice), "SQZ written from SQZ reads back");
    require(writeText(twice, Format::Compressed) == second, "SQZ written from SQZ reads back to the same bytes");
}

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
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
    std::abort();
}

} // namespace trevla::fuzz
