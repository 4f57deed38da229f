#pragma once

#include "core/object.h"

namespace trevla {

// Reads one mesh after another from scene text until a read fails and
// appends each to objects; a block that closed empty is no object, and the
// reading goes on behind it. A fault is reported where it is found; the
// meshes before it stay. Always true.
bool readSceneMeshes(InputSource& source, ObjectList& objects);

} // namespace trevla
