#pragma once

#include <string>
#include <vector>

namespace trevla {

// Lines that follow a report about the argument vector and tell the user how
// the words were probably meant. Each hint is silenced by -q exactly when the
// line it explains is.

// After "Invalid option": -h, -v and -? (and longer words of these letters)
// point to --help.
void hintInvalidOption(const std::vector<std::string>& args);

// After the report of the invalid transformation word args[failed] (the
// words start at args[first]): a word that would be a valid option is shown
// moved before the file names, and a word that lacks its number while the
// next word is one is shown joined to it.
void hintInvalidTransformation(const std::vector<std::string>& args, unsigned first, unsigned failed);

// For the options args[1..end) of a parsed vector: one note for every -e, -o
// or -r whose number is followed by text that was not read.
void noteIgnoredOptionText(const std::vector<std::string>& args, unsigned end);

} // namespace trevla
