#pragma once

#include "core/object.h"

namespace trevla {

// Reads every bicubic patch of scene text into one patch set and appends it
// to objects. False, reported, on bad input or when there is no patch.
bool readScenePatches(InputSource& source, ObjectList& objects);

} // namespace trevla
