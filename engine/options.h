#pragma once

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace trevla {

// Resets `settings` and fills it from the options at the front of args (word
// 0 is the program name). Returns the position of the first word that is not
// an option, the position behind -i (which points `input` at
// `standardInput`), or 0 after reporting an invalid option.
unsigned parseOptions(const std::vector<std::string>& args, std::istream*& input,
                      std::istream& standardInput = std::cin);

// True when word, placed among the options, would be accepted as an option
// other than -i. The settings are left as they are.
bool isValidOption(const std::string& word);

// True when --from takes the format name (a row of the input format table
// with a label).
bool isFromFormat(std::string_view name);

} // namespace trevla
