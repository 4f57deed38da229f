// Reads fuzzed OBJ files, with options picked by the first byte; a read
// that succeeds must write SQZ that reads back.
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    trevla::fuzz::readAndWriteBack(data, size, "obj", {"-o", "-d", "-e0.01", "-r3", "-x", "-o0.3", "--smooth=30"});
    return 0;
}
