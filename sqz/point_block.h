#pragma once

#include "pool/point_group.h"

#include <ostream>

namespace trevla {

class RecordReader;

// Writes the SQZ point block of all of the group's sets (set -1) or of one
// set, in the pool's order, so point n of the pool is point n of the block
// (n minus the set's first number for one set). A decoration's first
// character is written before each point, its rest instead of the comma
// after it.
void writePoints(std::ostream& out, const PointGroup& group, const char* decoration, int set);

// Reads an SQZ point block into one set of the group and fills its
// indexTable: entry i is the number of the pooled point standing for point
// i of the block (until the reader's sortPoints renumbers them).
// The table grows as points arrive, never by the count the file announces.
// False, with the fault reported, when the block is malformed.
bool readPoints(RecordReader& reader, PointGroup& group, unsigned set);

} // namespace trevla
