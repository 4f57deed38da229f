#pragma once

namespace trevla::cli {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, so
// that no file the run opens takes the place of standard input, output or
// error (a closed standard input then reads as an empty one). Called first
// thing in main.
void openClosedStandardDescriptors();

} // namespace trevla::cli
