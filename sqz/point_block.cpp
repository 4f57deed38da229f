#include "sqz/point_block.h"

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

void writePoints(std::ostream& out, PointGroup& group, const char* decoration, int set) {
    std::size_t count = set < 0 ? group.pointCount : group.sets[static_cast<unsigned>(set)].size();
    writeIntegerValue(out, static_cast<std::int64_t>(count));
    endLine(out);
    std::uint32_t n = 0;
    for (unsigned s = 0; s < group.sets.size(); ++s) {
        if (set >= 0 && s != static_cast<unsigned>(set))
            continue;
        for (Point* p : group.sets[s]) {
            writePoint(out, *p, decoration);
            p->index = n++;
            if (n % 4 == 0)
                endLine(out);
        }
    }
    if (n % 4 != 0)
        endLine(out);
}

bool readPoints(RecordReader& reader, PointGroup& group, unsigned set) {
    std::uint32_t count;
    if (!reader.readCount(count) || !reader.expectComma())
        return false;
    group.indexTable.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        Vector v;
        if (!reader.readPoint(v))
            return false;
        group.indexTable.push_back(group.addPoint(Point{v.x, v.y, v.z, 0}, set));
        if (!reader.expectComma())
            return false;
    }
    assert(std::find(group.indexTable.begin(), group.indexTable.end(), nullptr) == group.indexTable.end());
    return true;
}

} // namespace trevla
