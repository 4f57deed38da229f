#pragma once

#include "frontend/control_rules.h"

#include <string>
#include <string_view>
#include <vector>

namespace didodadud {

// A check box with the number edit beside it.
struct NumberOption {
    bool checked = false;
    std::string text;
};

// The window's state as far as a run depends on it, texts as UTF-8.
struct ControlStates {
    InputKind input = InputKind::TriangleMeshes;
    OutputKind output = OutputKind::Sqz;
    NumberOption round;               // -r
    NumberOption epsilon;             // -e
    NumberOption normalize;           // -n
    NumberOption optimize;            // -o
    NumberOption smooth;              // --smooth=, for meshes and SQZ input only
    bool removeDegenerate = false;    // -d
    bool ignoreMeshKeyword = false;   // -m
    bool transformEachObject = false; // -u
    bool extraCompression = false;    // -x, for SQZ output only
    std::string inputName;
    std::string outputName;
    std::string transformations; // words separated by whitespace
};

// The program name and the options of a run. The window always passes -y:
// it has asked about an existing output file itself.
std::vector<std::string> optionWords(const ControlStates& states);

// The whole argument vector: the options, the input and output names as one
// word each (blanks and all; "./" before a name that begins with "-"), then
// the transformation words.
std::vector<std::string> runArguments(const ControlStates& states);

// The words of text: maximal runs of characters that are not whitespace of
// the "C" locale (blank, tab, newline, vertical tab, form feed, return).
std::vector<std::string> splitWords(std::string_view text);

// The line that shows a run's vector: every word followed by one blank.
std::string echoLine(const std::vector<std::string>& words);

// The line that ends a run's messages: "Done. " and hyphens on success, only
// hyphens on failure; both 50 characters long.
std::string closingLine(int status);

} // namespace didodadud
