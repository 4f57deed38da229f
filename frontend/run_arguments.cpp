#include "frontend/run_arguments.h"

#include "frontend/characters.h"
#include "frontend/number_fields.h"
#include "parse/char_class.h"

namespace didodadud {
namespace {

// A real-valued option passes at most this many characters of its edit: the
// length the window has always passed on, kept so a vector reads as before.
// A whole number is never cut: "1.00001e-05" cut to ten characters would be
// read as 1.00001.
constexpr std::size_t realArgumentLength = 10;
constexpr std::size_t closingLineLength = 50;

using trevla::isSpace;

void addNumberOption(std::vector<std::string>& words, std::string_view option, const NumberOption& number,
                     std::size_t length) {
    if (!number.checked)
        return;
    std::string_view text =
        isUnsignedNumber(number.text) ? std::string_view(number.text) : firstCharacters(number.text, length);
    words.push_back(std::string(option) + std::string(text));
}

// The converter reads the angle of --smooth only joined to it by '='; an
// empty edit leaves the converter its own default angle.
void addSmoothOption(std::vector<std::string>& words, const ControlStates& states) {
    if (!states.smooth.checked || !smoothEnabled(states.input))
        return;
    if (states.smooth.text.empty())
        words.emplace_back("--smooth");
    else
        addNumberOption(words, "--smooth=", states.smooth, realArgumentLength);
}

// The converter takes a word that begins with "-" for an option or a
// transformation; "./" keeps such a name a file name in the same folder.
std::string fileWord(const std::string& name) {
    return name.starts_with('-') ? "./" + name : name;
}

std::vector<std::string> kindWords(const ControlStates& states) {
    std::vector<std::string> words;
    if (states.input == InputKind::BicubicPatches)
        words.emplace_back("-b");
    else if (states.input == InputKind::Sqz)
        words.emplace_back("-c");
    if (states.output == OutputKind::PovRay)
        words.emplace_back("-p");
    else if (states.output == OutputKind::Mesh2)
        words.emplace_back("-p2");
    return words;
}

} // namespace

std::vector<std::string> optionWords(const ControlStates& states) {
    std::vector<std::string> words{"trevla", "-y"};
    for (std::string& word : kindWords(states))
        words.push_back(std::move(word));
    addNumberOption(words, "-r", states.round, std::string::npos);
    addNumberOption(words, "-e", states.epsilon, realArgumentLength);
    addNumberOption(words, "-n", states.normalize, realArgumentLength);
    addNumberOption(words, "-o", states.optimize, realArgumentLength);
    if (states.removeDegenerate)
        words.emplace_back("-d");
    if (states.ignoreMeshKeyword)
        words.emplace_back("-m");
    if (states.transformEachObject)
        words.emplace_back("-u");
    if (states.extraCompression && extraCompressionEnabled(states.output))
        words.emplace_back("-x");
    addSmoothOption(words, states);
    return words;
}

std::vector<std::string> runArguments(const ControlStates& states) {
    std::vector<std::string> words = optionWords(states);
    words.push_back(fileWord(states.inputName));
    words.push_back(fileWord(states.outputName));
    for (std::string& word : splitWords(states.transformations))
        words.push_back(std::move(word));
    return words;
}

std::vector<std::string> splitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t p = 0;
    while (p < text.size()) {
        while (p < text.size() && isSpace(text[p]))
            ++p;
        const std::size_t start = p;
        while (p < text.size() && !isSpace(text[p]))
            ++p;
        if (p > start)
            words.emplace_back(text.substr(start, p - start));
    }
    return words;
}

std::string echoLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words)
        line += word + ' ';
    return line;
}

std::string closingLine(int status) {
    const std::string start = status == 0 ? "Done. " : "";
    return start + std::string(closingLineLength - start.size(), '-');
}

} // namespace didodadud
