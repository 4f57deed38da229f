// Reads fuzzed scene text as bicubic patches, with options picked by the
// first byte; a read that succeeds must write SQZ that reads back.
#include "tests/fuzz/fuzz_input.h"

using namespace trevla;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::readAndWriteBack(data, size, "patches", {"-e0.01", "-r3"});
    return 0;
}
