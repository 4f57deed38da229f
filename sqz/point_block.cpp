#include "pool/point_group.h"
#include "sqz/number_format.h"
#include "sqz/record_reader.h"

#include <cstring>

namespace trevla {
namespace {

// Writes one point: x,y,z followed by a comma, or wrapped in a decoration.
void writePoint(std::ostream& out, const Point& p, const char* decoration) {
    char text[coordinatesRoom + 1];
    char* end = text;
    if (decoration)
        *end++ = decoration[0];
    end = formatCoordinates(end, p.x, p.y, p.z);
    writeText(out, text, end);
    if (decoration)
        out.write(decoration + 1, static_cast<std::streamsize>(std::strlen(decoration + 1)));
    else
        out.put(',');
}

} // namespace

void PointGroup::writePoints(std::ostream& out, const char* decoration, int set) {
    std::size_t count = set < 0 ? pointCount : sets[static_cast<unsigned>(set)].size();
    writeIntegerValue(out, static_cast<std::int64_t>(count));
    endLine(out);
    std::uint32_t n = 0;
    for (unsigned s = 0; s < sets.size(); ++s) {
        if (set >= 0 && s != static_cast<unsigned>(set))
            continue;
        for (Point* p : sets[s]) {
            writePoint(out, *p, decoration);
            p->index = n++;
            if (n % 4 == 0)
                endLine(out);
        }
    }
    if (n % 4 != 0)
        endLine(out);
}

} // namespace trevla

namespace trevla {

bool PointGroup::readPoints(RecordReader& reader, unsigned set) {
    std::uint32_t count;
    if (!reader.readCount(count) || !reader.expectComma())
        return false;
    indexTable.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        Vector v;
        if (!reader.readPoint(v))
            return false;
        indexTable.push_back(addPoint(Point{v.x, v.y, v.z, 0}, set));
        if (!reader.expectComma())
            return false;
    }
    return true;
}

} // namespace trevla
