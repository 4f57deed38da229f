/*
 * Fills the global settings from the option words at the front of a command line. parseOptions
 * resets settings and applies each word through applyOption, stopping at the first word that is
 * not an option or right after -i. It then checks combinations that depend on all the options:
 * --smooth with -b, and --from with -c or -b. isValidOption runs the same applyOption against a
 * saved copy of settings and restores it afterwards, so testing a word changes nothing.
 */
#include "engine/options.h"

#include "core/messages.h"
#include "core/settings.h"
#include "parse/decimal.h"
#include "scene/formats.h"

#include <limits>
#include <string_view>

namespace trevla {

namespace {

// The number argument of -e and -o: the longest prefix that forms a number,
// 0 when none does. False when the number is beyond a double.
bool readRealArgument(std::string_view argument, double& value) {
    ScannedReal number = scanRealField(argument);
    // The value is stored even when it is not representable; returning false then makes the option
    // invalid.
    value = number.value;
    return number.representable;
}

// The count of -r: negative counts are refused, huge ones saturate.
bool readRoundDigits(std::string_view argument) {
    ScannedInteger count = scanInteger(argument);
    // A negative count is refused; "-r9999999999" is stored as 2147483647.
    if (count.value < 0)
        return false;
    const std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    settings.roundDigits = static_cast<std::int32_t>(count.value > largest ? largest : count.value);
    return true;
}

// --from=FORMAT with one of the formats the converter reads.
bool applyFromOption(std::string_view word) {
    constexpr std::string_view prefix = "--from=";
    if (!word.starts_with(prefix) || !isFromFormat(word.substr(prefix.size())))
        return false;
    // The format name is the text after "--from=".
    settings.inputFormat = word.substr(prefix.size());
    return true;
}

// --smooth or --smooth=DEGREES, an angle from 0 to 180.
bool applySmoothOption(std::string_view word) {
    constexpr std::string_view name = "--smooth";
    if (!word.starts_with(name))
        return false;
    std::string_view rest = word.substr(name.size());
    settings.smoothNormals = true;
    if (rest.empty())
        return true;
    const ScannedReal degrees = scanRealField(rest.substr(1));
    // "--smoothx" fails on the missing '=', "--smooth=" on its empty angle, and "--smooth=90deg"
    // because the number does not take the whole rest.
    if (rest[0] != '=' || rest.size() == 1 || !degrees.representable || degrees.length != rest.size() - 1)
        return false;
    settings.smoothDegrees = degrees.value;
    // The angle is stored even when out of range, but 200 makes the option invalid.
    return degrees.value >= 0.0 && degrees.value <= 180.0;
}

// An input format named by --from excludes -c and -b; --from=sqz then reads
// SQZ as -c does.
bool settleInputFormat() {
    if (settings.inputFormat.empty())
        return true;
    // Checked only after all options are read, so "-c --from=obj" and "--from=obj -c" are both
    // refused.
    if (settings.inputCompressed || settings.inputPatches)
        return false;
    // "--from=sqz" reads compressed input, as -c does.
    settings.inputCompressed = settings.inputFormat == "sqz";
    return true;
}

// Applies one option word; false when it is invalid.
bool applyOption(const std::string& word) {
    // Both callers check that the word has at least two characters, so substr(2) and word[1] are
    // in range.
    std::string_view argument = std::string_view(word).substr(2);
    switch (word[1]) {
    case '-':
        return applyFromOption(word) || applySmoothOption(word);
    case 'b':
        settings.inputPatches = true;
        return true;
    case 'c':
        settings.inputCompressed = true;
        return true;
    case 'd':
        settings.keepDegenerate = false;
        return true;
    case 'e':
        settings.useEpsilon = true;
        return argument.empty() || readRealArgument(argument, settings.epsilon);
    case 'm':
        settings.ignoreMeshKeyword = true;
        return true;
    case 'n':
        settings.normalizeNormals = true;
        return true;
    case 'o':
        settings.optimizeNormals = true;
        return argument.empty() || readRealArgument(argument, settings.optimizeTolerance);
    case 'p':
        settings.outputScene = true;
        // "-p2" also selects mesh2 output; any other text after -p is ignored.
        if (!argument.empty() && argument[0] == '2')
            settings.outputMesh2 = true;
        return true;
    case 'q':
        settings.quiet = true;
        return true;
    case 'r':
        settings.roundValues = true;
        if (!argument.empty() && !readRoundDigits(argument))
            return false;
        // The factor follows from roundDigits whether or not a count was given, so a bare -r uses
        // the count that Settings{} starts with.
        settings.roundFactor = powerOfTen(static_cast<std::uint64_t>(settings.roundDigits));
        return true;
    case 'u':
        settings.transformIndependently = true;
        return true;
    case 'x':
        settings.extraCompression = true;
        return true;
    case 'y':
        settings.overwrite = true;
        return true;
    default:
        return false;
    }
}

} // namespace

bool isFromFormat(std::string_view name) {
    const InputFormat* format = findInputFormat(inputFormats(), name);
    // Table rows with an empty label cannot be named by --from.
    return format && !format->label.empty();
}

bool isValidOption(const std::string& word) {
    const Settings kept = settings;
    // -i is excluded because parseOptions treats it as the end of the options, never as a setting.
    const bool valid = word.size() >= 2 && word[0] == '-' && word[1] != 'i' && applyOption(word);
    settings = kept;
    return valid;
}

unsigned parseOptions(const std::vector<std::string>& args, std::istream*& input, std::istream& standardInput) {
    settings = Settings{};
    unsigned p = 1;
    std::string fromWord;
    std::string smoothWord;
    // A lone "-" or any word not starting with '-' ends the options.
    for (; p < args.size() && args[p].size() >= 2 && args[p][0] == '-'; ++p) {
        if (args[p][1] == 'i') {
            input = &standardInput;
            // -i ends the options; the returned position is the word after it.
            ++p;
            break;
        }
        if (!applyOption(args[p])) {
            reportError("Invalid option: %s\n", args[p]);
            return 0;
        }
        // The last --from and --smooth words are kept, to name them in the reports after the loop.
        if (args[p].starts_with("--from"))
            fromWord = args[p];
        if (args[p].starts_with("--smooth"))
            smoothWord = args[p];
    }
    // Patches have no flat triangles to smooth.
    if (settings.smoothNormals && settings.inputPatches) {
        reportError("Invalid option: %s\n", smoothWord);
        return 0;
    }
    if (!settleInputFormat()) {
        reportError("Invalid option: %s\n", fromWord);
        return 0;
    }
    // Equals args.size() when every word is an option.
    return p;
}

} // namespace trevla
