// Reads fuzzed SQZ files (records of every kind), with options picked by the
// first byte; what a read that succeeds writes must read back, and settle
// to the same bytes.
#include "tests/fuzz/fuzz_input.h"

using namespace trevla;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::vector<std::string> options = fuzz::optionsFrom(data[0], {"-o", "-d", "-e0.01", "-r3", "-x", "-n", "-n0.5"});
    options.push_back("-c");
    fuzz::useOptions(options);
    Union scene;
    if (fuzz::readText(fuzz::textOf(data + 1, size - 1), Format::Compressed, scene))
        fuzz::requireSqzReadsBack(scene);
    return 0;
}
