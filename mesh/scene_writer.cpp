#include "mesh/mesh.h"
#include "sqz/number_format.h"

namespace trevla {
namespace {

// Writes the faces of the flat or of the smooth triangles as "<a,b,c>",
// from their corners or their normals, four to a line; no line break after
// the last face.
void writeFaceList(std::ostream& out, const std::vector<Mesh::Triangle>& triangles, bool smooth, bool normals) {
    std::size_t written = 0;
    for (const Mesh::Triangle& t : triangles) {
        if (t.smooth != smooth)
            continue;
        const auto& points = normals ? t.normals : t.points;
        char text[3 * (numberRoom + 1) + 2];
        char* end = text;
        *end++ = '<';
        for (unsigned k = 0; k < 3; ++k) {
            end = formatInteger(end, points[k]->index);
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

} // namespace

// A mesh without triangles writes nothing: POV-Ray refuses an empty mesh.
bool Mesh::writeScene(std::ostream& out) {
    if (triangles.empty())
        return true;
    writeLine(out, "mesh{");
    for (const Triangle& t : triangles) {
        out << (t.smooth ? " smooth_triangle{" : " triangle{");
        for (unsigned k = 0; k < 3; ++k) {
            writeBracketedVector(out, t.points[k]->x, t.points[k]->y, t.points[k]->z);
            if (t.smooth)
                writeBracketedVector(out, t.normals[k]->x, t.normals[k]->y, t.normals[k]->z);
        }
        writeLine(out, "}");
    }
    writeLine(out, "}");
    return true;
}

bool Mesh::writeMesh2(std::ostream& out) {
    if (flatCount() != 0) {
        writeLine(out, "mesh2{");
        out << "vertex_vectors{";
        writePoints(out, "<>", 0);
        writeLine(out, "}");
        out << "face_indices{";
        writeIntegerValue(out, flatCount());
        endLine(out);
        writeFaceList(out, triangles, false, false);
        writeLine(out, "}}");
    }
    if (smoothCount == 0)
        return true;
    markSet(0, 0);
    markSet(1, 0);
    separateNormals();
    writeLine(out, "mesh2{");
    out << "vertex_vectors{";
    writePoints(out, "<>", 0);
    writeLine(out, "}");
    out << "normal_vectors{";
    writePoints(out, "<>", 1);
    writeLine(out, "}");
    out << "face_indices{";
    writeIntegerValue(out, smoothCount);
    endLine(out);
    writeFaceList(out, triangles, true, false);
    writeLine(out, "}");
    out << "normal_indices{";
    writeIntegerValue(out, smoothCount);
    endLine(out);
    writeFaceList(out, triangles, true, true);
    writeLine(out, "}}");
    return true;
}

} // namespace trevla
