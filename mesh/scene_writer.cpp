#include "mesh/mesh.h"
#include "scenetext/bracketed_vector_table.h"
#include "sqz/number_format.h"
#include "sqz/point_block.h"

namespace trevla {
namespace {

// Writes the faces of the flat or of the smooth triangles as "<a,b,c>",
// from their corners or their normals, four to a line, numbering the points
// from `first` on (the first number of the list they refer to); no line
// break after the last face.
void writeFaceList(std::ostream& out, const TriangleList& triangles, bool smooth, bool normals, std::uint32_t first) {
    std::size_t written = 0;
    for (const Mesh::Triangle& t : triangles) {
        if (t.smooth() != smooth)
            continue;
        const auto& points = normals ? t.normals : t.points;
        char text[3 * (numberRoom + 1) + 2];
        char* end = text;
        *end++ = '<';
        for (unsigned k = 0; k < 3; ++k) {
            end = formatInteger(end, points[k] - first);
            *end++ = k < 2 ? ',' : '>';
        }
        writeText(out, text, end);
        if (++written % 4 == 0)
            endLine(out);
    }
}

void writeLine(std::ostream& out, const char* text) {
    out << text;
    endLine(out);
}

// One mesh2 list of points: the name, the point block of one set, "}".
void writePointList(std::ostream& out, const Mesh& mesh, const char* name, int set) {
    out << name;
    writePoints(out, mesh, "<>", set);
    writeLine(out, "}");
}

// One mesh2 list of faces: the name, the count, the faces; `close` ends it.
void writeFaces(std::ostream& out, const Mesh& mesh, const char* name, std::uint32_t count, bool smooth, bool normals,
                const char* close) {
    out << name;
    writeIntegerValue(out, count);
    endLine(out);
    writeFaceList(out, mesh.triangles, smooth, normals, mesh.setBegin(normals ? 1 : 0));
    writeLine(out, close);
}

} // namespace

// A mesh without triangles writes nothing: POV-Ray refuses an empty mesh.
bool Mesh::writeScene(std::ostream& out) {
    if (triangles.empty())
        return true;
    writeLine(out, "mesh{");
    const BracketedVectorTable texts(points);
    std::string line;
    for (const Triangle& t : triangles) {
        line = t.smooth() ? " smooth_triangle{" : " triangle{";
        for (unsigned k = 0; k < 3; ++k) {
            line += texts[t.points[k]];
            if (t.smooth())
                line += texts[t.normals[k]];
        }
        line += '}';
        writeText(out, line.data(), line.data() + line.size());
        endLine(out);
    }
    writeLine(out, "}");
    return true;
}

bool Mesh::writeMesh2(std::ostream& out) {
    if (flatCount() != 0) {
        writeLine(out, "mesh2{");
        writePointList(out, *this, "vertex_vectors{", 0);
        writeFaces(out, *this, "face_indices{", flatCount(), false, false, "}}");
    }
    if (smoothCount == 0)
        return true;
    separateNormals();
    writeLine(out, "mesh2{");
    writePointList(out, *this, "vertex_vectors{", 0);
    writePointList(out, *this, "normal_vectors{", 1);
    writeFaces(out, *this, "face_indices{", smoothCount, true, false, "}");
    writeFaces(out, *this, "normal_indices{", smoothCount, true, true, "}}");
    return true;
}

} // namespace trevla
