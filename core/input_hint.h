#pragma once

#include "core/input_source.h"

namespace trevla {

// When a read found no object and reported no error: reports the one line
// that says what the input holds instead, if its marks tell, in the order
// of precedence of the hints, and returns whether it did. Called just
// before "No objects found" (or "No bicubic patches found"), which stays the
// last line.
bool reportInputHint(const InputMarks& marks);

} // namespace trevla
