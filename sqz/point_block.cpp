#include "sqz/point_block.h"

#include "core/settings.h"

#include "sqz/number_format.h"
#include "sqz/record_reader.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace trevla {
namespace {

// Room the closing part of a decoration may take.
constexpr std::size_t decorationRoom = 8;

// Writes one point, x,y,z followed by a comma or wrapped in a decoration, in
// one piece (a decoration too long for the room is written after it).
void writePoint(std::ostream& out, const Point& p, const char* decoration) {
    char text[coordinatesRoom + decorationRoom + 1];
    char* end = text;
    if (decoration)
        *end++ = decoration[0];
    end = formatCoordinates(end, p.x, p.y, p.z);
    const char* closing = decoration ? decoration + 1 : ",";
    const std::size_t length = std::strlen(closing);
    if (length <= decorationRoom) {
        writeText(out, text, std::copy_n(closing, length, end));
        return;
    }
    writeText(out, text, end);
    writeText(out, closing, closing + length);
}

} // namespace

void writePoints(std::ostream& out, const PointGroup& group, const char* decoration, int set) {
    std::uint32_t begin = set < 0 ? 0 : group.setBegin(static_cast<unsigned>(set));
    std::uint32_t end = set < 0 ? group.pointCount() : group.setEnd(static_cast<unsigned>(set));
    writeIntegerValue(out, static_cast<std::int64_t>(end - begin));
    endLine(out);
    for (std::uint32_t n = begin; n < end; ++n) {
        writePoint(out, group.points[n], decoration);
        if ((n - begin) % 4 == 3)
            endLine(out);
    }
    if ((end - begin) % 4 != 0)
        endLine(out);
}

bool readPoints(RecordReader& reader, PointGroup& group, unsigned set) {
    std::uint32_t count;
    if (!reader.readCount(count) || !reader.expectComma())
        return false;
    group.indexTable.clear();
    // The least a point takes is "0,0,0,".
    group.reservePoints(reader.reservation(count, 6));
    for (std::uint32_t i = 0; i < count; ++i) {
        Vector v;
        if (!reader.readPointComma(v))
            return false;
        // Smoothing adds points to the pool before it is put in order, which
        // only points taken one by one allow.
        if (settings.smoothNormals)
            group.indexTable.push_back(group.addPoint(v, set));
        else
            group.takeInOrder(v, set);
    }
    assert(std::all_of(group.indexTable.begin(), group.indexTable.end(),
                       [&](std::uint32_t n) { return n < group.pointCount(); }));
    return true;
}

} // namespace trevla
