/*
 * Writes a mesh as the body of an SQZ record: a quoted header, the point block, the flat and
 * smooth triangle counts, then the triangles. SQZ1 gives each triangle as a tuple of point
 * numbers. SQZ3, chosen by the extraCompression setting, gives the values from strips().
 */
#include "core/messages.h"
#include "core/settings.h"
#include "mesh/mesh.h"
#include "sqz/number_format.h"
#include "sqz/point_block.h"

#include <cassert>

namespace trevla {
namespace {

// Writes `count` point numbers as one SQZ tuple.
void writeTuple(std::ostream& out, const std::uint32_t* numbers, unsigned count) {
    // Room for the six numbers of a smooth tuple, each followed by its comma.
    char text[6 * (numberRoom + 1)];
    char* end = text;
    for (unsigned k = 0; k < count; ++k) {
        end = formatInteger(end, numbers[k]);
        *end++ = ',';
    }
    writeText(out, text, end);
}

} // namespace

bool Mesh::writeSqz(std::ostream& out) const {
    assert(trianglesArePooled() && smoothCountAgrees());
    if (settings.extraCompression)
        return writeSqzStrips(out);
    out << "\"SQZ1\",";
    endLine(out);
    writePoints(out, *this, nullptr, -1);
    writeIntegerValue(out, flatCount());
    writeIntegerValue(out, smoothCount);
    endLine(out);
    // All flat tuples go before the smooth ones, whatever the list order, because the reader takes
    // the first flat-count tuples as flat.
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (!triangles[i].smooth()) {
            writeTuple(out, triangles[i].points.data(), 3);
            if (i % 4 == 3)
                endLine(out);
        }
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i].smooth()) {
            const Triangle& t = triangles[i];
            const std::uint32_t sequence[6] = {t.points[0],  t.normals[0], t.points[1],
                                               t.normals[1], t.points[2],  t.normals[2]};
            writeTuple(out, sequence, 6);
            if (i % 4 == 3)
                endLine(out);
        }
    // If the size is a multiple of 4, the break after the last position has already been written.
    if (triangles.size() % 4 != 0)
        endLine(out);
    return true;
}

bool Mesh::writeSqzStrips(std::ostream& out) const {
    out << "\"SQZ3\",";
    endLine(out);
    writePoints(out, *this, nullptr, -1);
    printMessage("Calculating extra compression...\n");
    const std::vector<std::uint32_t> values = strips();
    writeIntegerValue(out, flatCount());
    writeIntegerValue(out, smoothCount);
    endLine(out);
    // Each value is a point number plus 1, with 0 between strips, sixteen to a line.
    for (std::size_t j = 0; j < values.size(); ++j) {
        writeIntegerValue(out, values[j]);
        if (j % 16 == 15)
            endLine(out);
    }
    return true;
}

} // namespace trevla
