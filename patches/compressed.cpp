/*
 * Writes and reads the SQZ2 record of a patch set: a point block, the patch count, then one entry
 * per patch. An entry opens with its type, flatness and step counts on a line of their own, or
 * with -1 when they match the entry before. It ends with its 16 point numbers. On reading, each
 * number is mapped through indexTable into the pool, and the pool is then sorted as the scene
 * reader sorts it.
 */
#include "patches/bpatches.h"
#include "sqz/number_format.h"
#include "sqz/point_block.h"
#include "sqz/record_reader.h"

namespace trevla {
namespace {

// The parameters an SQZ2 entry carries; -1 in place of a type repeats the
// parameters of the entry before.
struct Parameters {
    std::int32_t type;
    double flatness;
    std::int32_t uSteps;
    std::int32_t vSteps;

    bool operator==(const Parameters&) const = default;
};

Parameters parametersOf(const BPatches::Patch& patch) {
    return {patch.type, patch.flatness, patch.uSteps, patch.vSteps};
}

} // namespace

bool BPatches::writeSqz(std::ostream& out) const {
    out << "\"SQZ2\",";
    endLine(out);
    writePoints(out, *this, nullptr, -1);
    writeIntegerValue(out, static_cast<std::int64_t>(patches.size()));
    endLine(out);
    // Neither reader stores type -1, so a first patch read by them has its parameters written in
    // full.
    Parameters previous{-1, 0.0, 0, 0};
    for (const Patch& patch : patches) {
        Parameters current = parametersOf(patch);
        if (current == previous) {
            // Only -1 is written here, on the same line as the point numbers that follow.
            writeIntegerValue(out, -1);
        } else {
            writeIntegerValue(out, current.type);
            writeRealValue(out, current.flatness);
            writeIntegerValue(out, current.uSteps);
            writeIntegerValue(out, current.vSteps);
            endLine(out);
        }
        for (std::uint32_t number : patch.controlPoints)
            writeIntegerValue(out, number);
        endLine(out);
        previous = current;
    }
    return true;
}

// One entry: its parameters (or -1 for the carried ones) and 16 point numbers.
bool BPatches::readEntry(RecordReader& reader, Patch& carried) {
    // Starting from the carried entry, a -1 leaves its flatness and steps in place. Before any
    // entry these come from a default Patch: type 0, 3 steps each way.
    Patch patch = carried;
    if (!reader.readInt32(patch.type))
        return false;
    if (patch.type == -1) {
        patch.type = carried.type;
    } else if (!reader.expectComma() || !reader.readReal(patch.flatness) || !reader.expectComma() ||
               !reader.readInt32(patch.uSteps) || !reader.expectComma() || !reader.readInt32(patch.vSteps)) {
        return false;
    }
    if (!reader.expectComma())
        return false;
    for (std::uint32_t& point : patch.controlPoints) {
        std::uint32_t number;
        // The number must fall within the points of the block just read, and indexTable gives its
        // pool number. Every value, the last one included, is followed by a comma.
        if (!reader.readIndex(number, indexTable.size(), 0) || !reader.expectComma())
            return false;
        point = indexTable[number];
    }
    carried = patch;
    patches.push_back(patch);
    return true;
}

bool BPatches::readCompressed(RecordReader& reader) {
    std::uint32_t count;
    if (!readPoints(reader, *this, 0) || !reader.readCount(count) || !reader.expectComma())
        return false;
    Patch carried;
    // A count of zero reads no entry and still sorts and reports, where readScene would fail.
    for (std::uint32_t i = 0; i < count; ++i)
        if (!readEntry(reader, carried))
            return false;
    sortPool();
    printSummary();
    return true;
}

} // namespace trevla
