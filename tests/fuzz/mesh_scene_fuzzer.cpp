// Reads fuzzed scene text as meshes, with options picked by the first byte;
// a read that succeeds must write SQZ that reads back.
#include "tests/fuzz/fuzz_input.h"

using namespace trevla;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::vector<std::string> options = fuzz::optionsFrom(data[0], {"-o", "-d", "-e0.01", "-r3", "-x", "-m", "-o0.3"});
    fuzz::useOptions(options);
    Union scene;
    if (fuzz::readText(fuzz::textOf(data + 1, size - 1), Format::Scene, scene))
        fuzz::requireSqzReadsBack(scene);
    return 0;
}
