// Reads fuzzed SQZ files (records of every kind), with options picked by the
// first byte; what a read that succeeds writes must read back, and settle
// to the same bytes.
#include "tests/fuzz/fuzz_input.h"

using namespace trevla;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::readAndWriteBack(data, size, "sqz", {"-o", "-d", "-e0.01", "-r3", "-x", "-n", "-n0.5"});
    return 0;
}
