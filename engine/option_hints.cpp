#include "engine/option_hints.h"

#include "core/messages.h"
#include "core/settings.h"
#include "engine/options.h"
#include "engine/transformations.h"
#include "parse/decimal.h"

#include <string_view>

namespace trevla {
namespace {

bool isOptionWord(const std::string& word) {
    return word.size() >= 2 && word[0] == '-';
}

// The first option word of args that parseOptions refuses; empty when none.
std::string refusedOption(const std::vector<std::string>& args) {
    for (unsigned p = 1; p < args.size() && isOptionWord(args[p]) && args[p][1] != 'i'; ++p)
        if (!isValidOption(args[p]))
            return args[p];
    return {};
}

// Where a moved option goes: behind the options in front, before -i and the
// file names.
unsigned endOfOptions(const std::vector<std::string>& args, unsigned first) {
    unsigned p = 1;
    while (p < first && isOptionWord(args[p]) && args[p][1] != 'i')
        ++p;
    return p;
}

// The command line with args[failed] moved in front of the file names.
std::string withOptionMoved(const std::vector<std::string>& args, unsigned first, unsigned failed) {
    const unsigned optionsEnd = endOfOptions(args, first);
    std::string line = args[0];
    for (unsigned p = 1; p < args.size(); ++p) {
        if (p == optionsEnd)
            line.append(" ").append(args[failed]);
        if (p != failed)
            line.append(" ").append(args[p]);
    }
    return line;
}

bool needsNumber(const std::string& word) {
    return word == "-s" || word == "-t" || word == "-r";
}

// How many characters of an option's argument its number took.
std::size_t numberLength(char letter, std::string_view argument) {
    return letter == 'r' ? scanInteger(argument).length : scanRealField(argument).length;
}

void noteIgnoredText(const std::string& word) {
    const std::string_view argument = std::string_view(word).substr(2);
    const std::size_t read = numberLength(word[1], argument);
    if (read == argument.size())
        return;
    const std::string_view number = read == 0 ? std::string_view("0") : argument.substr(0, read);
    printMessage("Option %s: read as -%c%s; the rest (%s) is ignored\n", word, word[1], number, argument.substr(read));
}

} // namespace

void hintInvalidOption(const std::vector<std::string>& args) {
    const std::string word = refusedOption(args);
    if (!word.empty() && std::string_view("hv?").find(word[1]) != std::string_view::npos)
        reportError("Try trevla --help\n");
}

void hintInvalidTransformation(const std::vector<std::string>& args, unsigned first, unsigned failed) {
    const std::string& word = args[failed];
    if (isOptionWord(word) && word[1] != 'i' && isValidOption(word))
        printMessage("Options go before the file names: %s\n", withOptionMoved(args, first, failed));
    if (needsNumber(word) && failed + 1 < args.size() && isNumberField(args[failed + 1]))
        printMessage("Numbers follow the letter without a blank: %s%s\n", word, args[failed + 1]);
}

void noteIgnoredOptionText(const std::vector<std::string>& args, unsigned end) {
    for (unsigned p = 1; p < end && p < args.size(); ++p) {
        const std::string& word = args[p];
        if (word.size() > 2 && (word[1] == 'e' || word[1] == 'o' || word[1] == 'r'))
            noteIgnoredText(word);
    }
}

} // namespace trevla
