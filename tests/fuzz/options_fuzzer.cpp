// Parses fuzzed command lines (one word a line) as options followed by
// transformation words. Only the parsing runs: nothing is opened.
#include "engine/options.h"
#include "engine/transformations.h"
#include "tests/fuzz/fuzz_input.h"

#include <sstream>

using namespace trevla;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::useOptions({});
    std::vector<std::string> args{"trevla"};
    for (std::string& word : fuzz::wordsOf(fuzz::textOf(data, size)))
        args.push_back(std::move(word));
    std::istringstream standardInput;
    std::istream* input = nullptr;
    unsigned p = parseOptions(args, input, standardInput);
    fuzz::require(p <= args.size(), "the first word after the options lies within the words");
    // Behind the options stand the input and output names, then the words.
    if (p != 0 && p + 2 < args.size())
        validateTransformations(args, p + 2);
    return 0;
}
