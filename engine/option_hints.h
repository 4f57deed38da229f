#pragma once

#include <string>
#include <vector>

namespace trevla {

// Lines that follow a report about the argument vector and tell the user how
// the words were probably meant. Each hint is silenced by -q exactly when the
// line it explains is. A hint that shows a command shows one that runs.

// After "Invalid option": a transformation written before the file names
// (also one whose number stands apart, "-s 2") is shown behind them, and
// --from is shown with its '=' or the formats it takes; "Try trevla --help"
// ends the report.
void hintInvalidOption(const std::vector<std::string>& args);

// After the report of the invalid transformation word args[failed]: "-" is
// explained, a word that lacks its
// number while the next word is one is shown joined to it (as a
// transformation, or as an option moved before the file names), and a word
// that would be a valid option is shown moved before the file names. "Try
// trevla --help" ends the report of a word that is no transformation at all
// ("Invalid transformation").
void hintInvalidTransformation(const std::vector<std::string>& args, unsigned failed, bool unknownWord);

// For the options args[1..end) of a parsed vector: one note for every -e, -o
// or -r whose number is followed by text that was not read, one for a
// number written with a decimal comma, and one for an option whose text
// makes it a transformation (-b10, -r1.57,0,0,0,0,1,0), shown behind the
// file names.
void noteIgnoredOptionText(const std::vector<std::string>& args, unsigned end);

// For a valid transformation word: a note when its one number is written
// with a decimal comma (-s0,5), which reads as the number before the comma.
void noteDecimalComma(const std::string& word);

// When the first file name args[p] is a number that belongs to the option
// before it (-e 0.001): says how to write it. Returns true when the run is
// to stop (reported), false when it goes on: no such option, or a file of
// that name exists, which is then read with the hint as a note.
bool stopAtNumberApart(const std::vector<std::string>& args, unsigned p);

} // namespace trevla
