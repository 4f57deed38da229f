// Reads fuzzed scene text as meshes, with options picked by the first byte;
// a read that succeeds must write SQZ that reads back.
#include "tests/fuzz/fuzz_input.h"

using namespace trevla;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::readAndWriteBack(data, size, "pov", {"-o", "-d", "-e0.01", "-r3", "-x", "-m", "-o0.3", "--smooth=30"});
    return 0;
}
