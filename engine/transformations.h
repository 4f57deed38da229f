#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trevla {

class Object;

// True when text starts with a number (blanks, sign, digits, point,
// exponent) that ends at the end of the text or at a comma.
bool isNumberField(std::string_view text);
// True when text holds n number fields separated by commas; text after the
// n-th number and a comma is not looked at.
bool isNumberList(std::string_view text, unsigned n);

// True when word is a transformation word that validateTransformations
// accepts.
bool isValidTransformation(const std::string& word);

// Checks the words args[first..] and stores them in settings.transformations.
// Reports the first invalid word and returns false.
bool validateTransformations(const std::vector<std::string>& args, unsigned first);

// Applies the words in order; stops at the first operation that fails,
// reports the word (the run then writes nothing) and returns false. With -r
// every point is rounded once more after the last word.
bool applyTransformations(Object& target, const std::vector<std::string>& words);

} // namespace trevla
