#pragma once

#include "scene/formats.h"

namespace trevla {

// The writers that let each object write itself, one after another: SQZ
// records (SQZ1, SQZ3 with -x, SQZ2), scene text and mesh2 text, the texts
// after the declarations of the materials' textures. Each writes every
// object even when one fails, and returns false when any failed.
bool writeSqzRecords(std::ostream& out, const ObjectList& objects);
bool writeSceneText(std::ostream& out, const ObjectList& objects);
bool writeMesh2Text(std::ostream& out, const ObjectList& objects);

// Ready every object for scene text (its materials named) and for mesh2
// text (its materials named, normal vectors apart from corners).
void prepareSceneText(ObjectList& objects);
void prepareMesh2Text(ObjectList& objects);

} // namespace trevla
