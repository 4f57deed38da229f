// Applies fuzzed transformation words (one a line; a first line "-u"
// transforms each object by itself) to a small scene of a mesh, patches and
// a mesh in strips; what the words leave must write SQZ that reads back.
#include "core/settings.h"
#include "engine/transformations.h"
#include "tests/fuzz/fuzz_input.h"

using namespace trevla;

namespace {

// One mesh as SQZ1, one patch, the same mesh as SQZ3.
const char* const smallScene = "\"SQZ1\",\n8,\n0,0,0,0,1,0,1,0,0,1,1,0,\n1,1,1,0,0,1,0,0.1,1,0.1,0,1,\n1,1,\n"
                               "0,2,1,4,5,2,6,3,7,\n"
                               "\"SQZ2\",\n16,\n0,0,0,0,1,0,0,2,0,0,3,0,\n1,0,0,1,1,1,1,2,1,1,3,0,\n"
                               "2,0,0,2,1,1,2,2,1,2,3,0,\n3,0,0,3,1,0,3,2,0,3,3,0,\n1,\n1,0.1,2,2,\n"
                               "0,4,8,12,1,5,9,13,2,6,10,14,3,7,11,15,\n"
                               "\"SQZ3\",\n8,\n0,0,0,0,1,0,1,0,0,1,1,0,\n1,1,1,0,0,1,0,0.1,1,0.1,0,1,\n1,1,\n"
                               "1,3,2,0,5,3,4,6,7,8,\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words = fuzz::wordsOf(fuzz::textOf(data, size));
    bool alone = !words.empty() && words.front() == "-u";
    if (alone)
        words.erase(words.begin());
    fuzz::useOptions(alone ? std::vector<std::string>{"-u"} : std::vector<std::string>{});
    Union scene;
    fuzz::require(fuzz::readText(smallScene, fuzz::inputFormat("sqz"), scene), "the small scene reads");
    if (validateTransformations(words, 0) && applyTransformations(scene, settings.transformations))
        fuzz::requireSqzReadsBack(scene);
    return 0;
}
