/*
 * Checks transformation words and applies them to a scene. validateTransformations keeps the words
 * in the settings and rejects the first one that checkWord or isCommandWord refuses.
 * applyTransformations later runs the kept words through applyWord, which parses them without any
 * check and so relies on that validation having passed. A checkpoint comes before each word, and
 * rounding, when asked for, comes once at the end.
 */
#include "engine/transformations.h"

#include "core/messages.h"
#include "core/object.h"
#include "core/run_checkpoint.h"
#include "core/settings.h"
#include "engine/option_hints.h"
#include "parse/decimal.h"

namespace trevla {
namespace {

bool isAxis(char c) {
    return c == 'x' || c == 'y' || c == 'z';
}

// Reads the n comma-separated numbers of a valid number list.
std::vector<double> numberList(std::string_view text, unsigned n) {
    // For "1,2,3" and n 3 this reads 1, then 2 from "2,3", then 3 from "3".
    std::vector<double> values;
    for (unsigned i = 0; i < n; ++i) {
        values.push_back(scanRealField(text).value);
        std::size_t comma = text.find(',');
        // No comma left empties the text; in a valid list that happens only after the last number.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return values;
}

double numberAt(std::string_view word) {
    // The number after the two-character prefix: "-s2.5" gives 2.5 and "-b10" gives 10.
    return scanRealField(word.substr(2)).value;
}

// The message for an invalid word whose second character is known, or
// nullptr when the word is valid.
const char* checkWord(std::string_view word) {
    std::string_view argument = word.substr(2);
    switch (word[1]) {
    case 's':
        // "-swapxy" has its axes at indexes 5 and 6. "-swap" alone is 5 long, so it is checked as
        // a scale of "wap" and fails.
        if (word.size() == 7 && word.substr(1, 4) == "swap")
            return isAxis(word[5]) && isAxis(word[6]) ? nullptr : "Invalid swap parameter: %s\n";
        return isNumberField(argument) ? nullptr : "Invalid scale parameter: %s\n";
    case 't':
        return isNumberList(argument, 3) ? nullptr : "Invalid translate parameters: %s\n";
    case 'r':
        return isNumberList(argument, 7) ? nullptr : "Invalid rotate parameters: %s\n";
    case 'c':
        // Only the exact words -c and -cb are accepted.
        return word == "-c" || word == "-cb" ? nullptr : "Invalid center parameter: %s\n";
    case 'b':
        return word == "-b" || word == "-b-" || word == "-b+" || isNumberField(argument)
                   ? nullptr
                   : "Invalid scale to bound parameter: %s\n";
    }
    // Reached only for a second character other than s, t, r, c and b, which isCommandWord already
    // excludes.
    return nullptr;
}

bool isCommandWord(std::string_view word) {
    return word.size() >= 2 && word[0] == '-' && std::string_view("strcb").find(word[1]) != std::string_view::npos;
}

bool applyWord(Object& target, std::string_view word) {
    switch (word[1]) {
    case 's':
        // A valid word with 'w' at index 2 is always a 7-character swap, because "-sw..." fails
        // the scale check.
        if (word.size() > 2 && word[2] == 'w')
            return target.mirrorOrSwap(word[5], word[6], true);
        return target.scale(numberAt(word), true);
    case 't': {
        std::vector<double> v = numberList(word.substr(2), 3);
        return target.translate({v[0], v[1], v[2]}, true);
    }
    case 'r': {
        std::vector<double> v = numberList(word.substr(2), 7);
        return target.rotate(v[0], {v[1], v[2], v[3]}, {v[4], v[5], v[6]}, true);
    }
    case 'c':
        return target.center(word == "-cb", true);
    default:
        // "-b" uses 2.0, while "-b-" and "-b+" print limits without scaling.
        if (word.size() == 2)
            return target.scaleToBound(2.0, true);
        if (word.size() == 3 && (word[2] == '-' || word[2] == '+'))
            return target.printLimits("Limits");
        return target.scaleToBound(numberAt(word), true);
    }
}

} // namespace

bool isNumberField(std::string_view text) {
    ScannedReal number = scanRealField(text);
    // A number that is not representable is refused, as is text followed by anything but a comma:
    // "2x" fails and "2,3" passes.
    if (number.length == 0 || !number.representable)
        return false;
    return number.length == text.size() || text[number.length] == ',';
}

bool isNumberList(std::string_view text, unsigned n) {
    // Each of the first n-1 fields needs a comma after it. "1,2" with n 3 fails at the second
    // field, which has no comma.
    for (unsigned field = 1; field < n; ++field) {
        std::size_t comma = text.find(',');
        if (comma == std::string_view::npos || !isNumberField(text))
            return false;
        text.remove_prefix(comma + 1);
    }
    return isNumberField(text);
}

bool isValidTransformation(const std::string& word) {
    return isCommandWord(word) && !checkWord(word);
}

bool validateTransformations(const std::vector<std::string>& args, unsigned first) {
    // The words are stored before any check, so they stay in the settings even when one is
    // invalid.
    settings.transformations.assign(args.begin() + first, args.end());
    for (unsigned p = first; p < args.size(); ++p) {
        const std::string& word = args[p];
        const bool commandWord = isCommandWord(word);
        // A word such as "foo" or "-x" gets the general message, and the hint is told that it is
        // no command word.
        const char* message = commandWord ? checkWord(word) : "Invalid transformation: %s\n";
        if (message) {
            printMessage(message, word);
            hintInvalidTransformation(args, p, !commandWord);
            return false;
        }
        noteDecimalComma(word);
        // -b+ also asks for the limits of each sub-object.
        if (word[1] == 'b' && word.size() > 2 && word[2] == '+')
            settings.printSubObjectLimits = true;
    }
    return true;
}

bool applyTransformations(Object& target, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        // Passing a checkpoint before each word lets a cancel stop the run between
        // transformations.
        passCheckpoint(Checkpoint::Transformation);
        if (!applyWord(target, word)) {
            reportError("Transformation %s failed: nothing was written.\n", word);
            return false;
        }
    }
    if (settings.roundValues)
        target.roundPoints();
    return true;
}

} // namespace trevla
