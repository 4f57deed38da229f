#pragma once

#include "scene/formats.h"

namespace trevla {

// Reads every record of an SQZ input with one tokenizer: a quoted "SQZ1" or
// "SQZ3" and its comma start a mesh, "SQZ2" a patch set; other tokens
// between records are passed over. A header without its comma is reported
// on the header's line. Reading ends at the end of the input, or with false
// at the first record that fails (reported); the records read before it
// stay.
bool readSqzRecords(InputSource& source, ObjectList& objects);

} // namespace trevla
