// Reads fuzzed glTF files, JSON and GLB, with options picked by the first
// byte; a read that succeeds must write SQZ that reads back. The input has no
// file name, so the reader takes buffers only from data: URIs and the GLB's
// own chunk: nothing else is opened.
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    trevla::fuzz::readAndWriteBack(data, size, "gltf", {"-o", "-d", "-e0.01", "-r3", "-x", "-o0.3", "--smooth=30"});
    return 0;
}
