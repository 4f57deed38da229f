#include "engine/option_hints.h"

#include "core/messages.h"
#include "core/settings.h"
#include "engine/options.h"
#include "engine/transformations.h"
#include "parse/decimal.h"
#include "scene/formats.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace trevla {
namespace {

bool isOptionWord(const std::string& word) {
    return word.size() >= 2 && word[0] == '-';
}

bool isInputOption(const std::string& word) {
    return isOptionWord(word) && word[1] == 'i';
}

// The position of the first option word of args that parseOptions refuses;
// 0 when none.
unsigned refusedOption(const std::vector<std::string>& args) {
    for (unsigned p = 1; p < args.size() && isOptionWord(args[p]) && !isInputOption(args[p]); ++p)
        if (!isValidOption(args[p]))
            return p;
    return 0;
}

std::vector<std::string> without(const std::vector<std::string>& args, const std::vector<unsigned>& dropped) {
    std::vector<std::string> kept;
    for (unsigned p = 0; p < args.size(); ++p)
        if (std::find(dropped.begin(), dropped.end(), p) == dropped.end())
            kept.push_back(args[p]);
    return kept;
}

std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words)
        line.append(line.empty() ? "" : " ").append(word);
    return line;
}

// The position behind the options in front, before -i and the file names
// (word 0 is the program's name, when there are words at all).
unsigned endOfOptions(const std::vector<std::string>& words) {
    unsigned p = words.empty() ? 0 : 1;
    while (p < words.size() && isOptionWord(words[p]) && !isInputOption(words[p]))
        ++p;
    return p;
}

// The position behind the file names (or behind -i and the output name).
unsigned endOfFileNames(const std::vector<std::string>& words) {
    unsigned p = endOfOptions(words);
    if (p < words.size())
        ++p;
    if (p < words.size() && words[p][0] != '-')
        ++p;
    return p;
}

// The command line without the words at `dropped`, with `option` put behind
// the options in front.
std::string withOptionMoved(const std::vector<std::string>& args, const std::vector<unsigned>& dropped,
                            const std::string& option) {
    std::vector<std::string> words = without(args, dropped);
    words.insert(words.begin() + endOfOptions(words), option);
    return joined(words);
}

// The command line without the words at `dropped`, with `transformation` put
// right behind the file names.
std::string withTransformationMoved(const std::vector<std::string>& args, const std::vector<unsigned>& dropped,
                                    const std::string& transformation) {
    std::vector<std::string> words = without(args, dropped);
    words.insert(words.begin() + endOfFileNames(words), transformation);
    return joined(words);
}

// The word args[p] followed by the number args[p + 1], when the word is a
// bare letter and the next word a number; empty otherwise.
std::string joinedWithNumber(const std::vector<std::string>& args, unsigned p) {
    if (args[p].size() != 2 || p + 1 >= args.size() || !isNumberField(args[p + 1]))
        return {};
    return args[p] + args[p + 1];
}

// How many characters of an option's argument its number took.
std::size_t numberLength(char letter, std::string_view argument) {
    return letter == 'r' ? scanInteger(argument).length : scanRealField(argument).length;
}

// Whether the option reads less than the whole of its text: -b and -c take
// none, -r a whole number.
bool ignoresText(const std::string& word) {
    const std::string_view argument = std::string_view(word).substr(2);
    if (word[1] == 'b' || word[1] == 'c')
        return !argument.empty();
    return word[1] == 'r' && numberLength('r', argument) < argument.size();
}

// A number like 0,001: digits, one comma, digits, as a locale with a
// decimal comma writes it.
bool hasDecimalComma(std::string_view text) {
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        text.remove_prefix(1);
    const std::size_t comma = text.find(',');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return comma != std::string_view::npos && digits(text.substr(0, comma)) && digits(text.substr(comma + 1));
}

void noteIgnoredText(const std::string& word) {
    const std::string_view argument = std::string_view(word).substr(2);
    const std::size_t read = numberLength(word[1], argument);
    if (read == argument.size())
        return;
    const std::string_view number = read == 0 ? std::string_view("0") : argument.substr(0, read);
    printMessage("Option %s: read as -%c%s; the rest (%s) is ignored\n", word, word[1], number, argument.substr(read));
}

void noteNumberComma(std::string_view number) {
    if (!hasDecimalComma(number))
        return;
    std::string written(number);
    std::replace(written.begin(), written.end(), ',', '.');
    printMessage("write %s: numbers take a point\n", written);
}

void hintFrom(const std::vector<std::string>& args, unsigned at) {
    const std::string& word = args[at];
    if (word == "--from" && at + 1 < args.size() && isFromFormat(args[at + 1]))
        reportError("write --from=%s\n", args[at + 1]);
    else if (word == "--from" || (word.starts_with("--from=") && !isFromFormat(std::string_view(word).substr(7))))
        reportError("write --from=FORMAT, where FORMAT is one of: %s\n", fromNames(inputFormats()));
}

void hintTransformationBeforeNames(const std::vector<std::string>& args, unsigned at) {
    const std::string& word = args[at];
    const std::string withNumber = joinedWithNumber(args, at);
    if (isValidTransformation(word))
        reportError("%s is a transformation, and transformations go after the file names: %s\n", word,
                    withTransformationMoved(args, {at}, word));
    else if (!withNumber.empty() && isValidTransformation(withNumber))
        reportError("%s is a transformation, and transformations go after the file names: %s\n", withNumber,
                    withTransformationMoved(args, {at, at + 1}, withNumber));
}

} // namespace

void hintInvalidOption(const std::vector<std::string>& args) {
    if (const unsigned at = refusedOption(args)) {
        if (args[at].starts_with("--from"))
            hintFrom(args, at);
        else
            hintTransformationBeforeNames(args, at);
    }
    reportError("Try trevla --help\n");
}

void hintInvalidTransformation(const std::vector<std::string>& args, unsigned failed, bool unknownWord) {
    const std::string& word = args[failed];
    const std::string withNumber = joinedWithNumber(args, failed);
    if (word == "-")
        printMessage("To write to standard output, leave out the output name: %s\n", joined(without(args, {failed})));
    else if (!withNumber.empty() && isValidTransformation(withNumber))
        printMessage("Numbers follow the letter without a blank: %s\n", withNumber);
    else if (!withNumber.empty() && !isInputOption(word) && isValidOption(withNumber))
        printMessage("Options go before the file names: %s\n", withOptionMoved(args, {failed, failed + 1}, withNumber));
    else if (isOptionWord(word) && !isInputOption(word) && isValidOption(word))
        printMessage("Options go before the file names: %s\n", withOptionMoved(args, {failed}, word));
    if (unknownWord)
        printMessage("Try trevla --help\n");
}

void noteIgnoredOptionText(const std::vector<std::string>& args, unsigned end) {
    for (unsigned p = 1; p < end && p < args.size(); ++p) {
        const std::string& word = args[p];
        if (word.size() > 2 && (word[1] == 'e' || word[1] == 'o' || word[1] == 'r'))
            noteIgnoredText(word);
        if (word.size() > 2 && (word[1] == 'e' || word[1] == 'o'))
            noteNumberComma(std::string_view(word).substr(2));
        if (word.size() > 2 && isOptionWord(word) && ignoresText(word) && isValidTransformation(word))
            printMessage("%s is a transformation, and transformations go after the file names: %s\n", word,
                         withTransformationMoved(args, {p}, word));
    }
}

void noteDecimalComma(const std::string& word) {
    const bool oneNumber = (word[1] == 's' && !word.starts_with("-swap")) || word[1] == 'b';
    if (oneNumber)
        noteNumberComma(std::string_view(word).substr(2));
}

bool stopAtNumberApart(const std::vector<std::string>& args, unsigned p) {
    if (p < 2 || p >= args.size())
        return false;
    const std::string& option = args[p - 1];
    const std::string number = args[p];
    // --smooth takes its angle after '=', read as -e reads its number.
    const bool smooth = option == "--smooth";
    const bool takesNumber = smooth || option == "-e" || option == "-o" || option == "-r";
    if (!takesNumber || !isNumberField(number) || numberLength(smooth ? 'e' : option[1], number) != number.size())
        return false;
    const std::string written = option + (smooth ? "=" : "") + number;
    const char* why = smooth ? "" : ": an option's number follows its letter";
    std::error_code ignored;
    if (std::filesystem::exists(number, ignored)) {
        printMessage("write %s%s\n", written, why);
        return false;
    }
    reportError("write %s%s\n", written, why);
    return true;
}

} // namespace trevla
