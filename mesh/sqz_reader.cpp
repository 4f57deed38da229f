#include "mesh/sqz_reader.h"

#include "core/settings.h"
#include "sqz/point_block.h"
#include "sqz/record_reader.h"

#include <algorithm>

namespace trevla {
namespace {

// The decoder of the strip form: the last three stream corners and their
// normals, and where the stream stands in its strip.
struct StripState {
    std::uint32_t v[3] = {};
    std::uint32_t n[3] = {};
    bool inStrip = false;
    bool odd = false;
};

// Reads `count` point numbers followed by commas into out.
bool readIndices(RecordReader& reader, std::size_t tableSize, unsigned offset, std::uint32_t* out, unsigned count) {
    for (unsigned k = 0; k < count; ++k)
        if (!reader.readIndexComma(out[k], tableSize, offset))
            return false;
    return true;
}

bool readTupleTriangles(RecordReader& reader, Mesh& mesh, std::uint32_t flat, std::uint32_t smooth) {
    const std::vector<std::uint32_t>& indexTable = mesh.indexTable;
    const std::size_t size = indexTable.size();
    for (std::uint64_t t = 0; t < std::uint64_t(flat) + smooth; ++t) {
        bool isSmooth = t >= flat;
        std::uint32_t numbers[6];
        if (!readIndices(reader, size, 0, numbers, isSmooth ? 6 : 3))
            return false;
        Triangle triangle;
        for (unsigned k = 0; k < 3; ++k) {
            triangle.points[k] = indexTable[numbers[isSmooth ? 2 * k : k]];
            if (isSmooth)
                triangle.normals[k] = indexTable[numbers[2 * k + 1]];
        }
        mesh.triangles.append(triangle);
    }
    return true;
}

// One section of the strip form: `count` triangles, flat or smooth. A 0
// between triangles breaks the strip; every other value is a point number
// plus 1. Every second triangle of a strip has its first two corners swapped.
bool readStripSection(RecordReader& reader, Mesh& mesh, std::uint32_t count, bool smooth) {
    const std::vector<std::uint32_t>& indexTable = mesh.indexTable;
    const std::size_t size = indexTable.size();
    StripState s;
    for (std::uint32_t t = 0; t < count;) {
        std::int64_t value;
        if (!reader.readIntegerComma(value))
            return false;
        if (value == 0) {
            s.inStrip = s.odd = false;
            continue;
        }
        if (value < 1 || static_cast<std::uint64_t>(value) > size)
            return reader.reportBadIndex(value);
        std::uint32_t corner = static_cast<std::uint32_t>(value - 1);
        if (s.inStrip) {
            std::uint32_t normal = 0;
            if (smooth && !readIndices(reader, size, 1, &normal, 1))
                return false;
            s.v[0] = s.v[1], s.v[1] = s.v[2], s.v[2] = corner;
            s.n[0] = s.n[1], s.n[1] = s.n[2], s.n[2] = normal;
            s.odd = !s.odd;
        } else {
            s.v[0] = corner;
            if (!readIndices(reader, size, 1, s.v + 1, 2) || (smooth && !readIndices(reader, size, 1, s.n, 3)))
                return false;
        }
        bool swap = s.inStrip && s.odd;
        const unsigned order[3] = {swap ? 1u : 0u, swap ? 0u : 1u, 2u};
        Triangle triangle;
        for (unsigned k = 0; k < 3; ++k) {
            triangle.points[k] = indexTable[s.v[order[k]]];
            if (smooth)
                triangle.normals[k] = indexTable[s.n[order[k]]];
        }
        mesh.triangles.append(triangle);
        s.inStrip = true;
        ++t;
    }
    return true;
}

} // namespace

bool readSqzMesh(RecordReader& reader, MeshBuilder& builder, bool extraCompressed) {
    builder.start(extraCompressed);
    Mesh& mesh = builder.mesh();
    if (!readPoints(reader, mesh, 0))
        return false;
    std::uint32_t flat, smooth;
    if (!reader.readCount(flat) || !reader.expectComma() || !reader.readCount(smooth) || !reader.expectComma())
        return false;
    if (std::uint64_t(flat) + smooth > 0xFFFFFFFFu)
        return reader.reportBadCount(std::int64_t(flat) + smooth);
    // The least a triangle takes: "1,2,3," as a tuple, "4," in a strip.
    builder.reserve(reader.reservation(std::uint64_t(flat) + smooth, extraCompressed ? 2 : 6));
    bool read = extraCompressed
                    ? readStripSection(reader, mesh, flat, false) && readStripSection(reader, mesh, smooth, true)
                    : readTupleTriangles(reader, mesh, flat, smooth);
    if (!read)
        return false;
    mesh.smoothCount = smooth;
    builder.finish(MeshBuilder::Origin::SqzRecord);
    return true;
}

} // namespace trevla
