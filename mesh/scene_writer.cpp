#include "mesh/mesh.h"
#include "scenetext/bracketed_vector_table.h"
#include "sqz/number_format.h"
#include "sqz/point_block.h"

#include <cstring>
#include <memory>
#include <string_view>

namespace trevla {
namespace {

// Gathers whole lines and hands them to the stream in large pieces, each
// followed by the flush that endLine does after a line.
class LineBatch {
  public:
    explicit LineBatch(std::ostream& out) : out_(out), text_(std::make_unique_for_overwrite<char[]>(room)) {}

    // Where the next line goes; it may take up to `length` characters and
    // its newline.
    char* nextLine(std::size_t length) {
        if (room - used_ < length + 1)
            flush();
        return text_.get() + used_;
    }
    // Ends the line that nextLine began and that now ends at `end`.
    void endLine(char* end) {
        *end++ = '\n';
        used_ = static_cast<std::size_t>(end - text_.get());
    }
    // Hands the gathered lines to the stream and flushes it.
    void flush() {
        if (used_ == 0)
            return;
        writeText(out_, text_.get(), text_.get() + used_);
        used_ = 0;
        if (std::streambuf* buffer = out_.rdbuf())
            buffer->pubsync();
    }

  private:
    static constexpr std::size_t room = std::size_t{1} << 18;

    std::ostream& out_;
    std::unique_ptr<char[]> text_;
    std::size_t used_ = 0;
};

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

// Room for the longest line of a mesh: a smooth triangle of six vectors.
// Each vector's room also holds the block a table copy may write.
constexpr std::size_t vectorRoom = coordinatesRoom + 2;
static_assert(vectorRoom >= BracketedVectorTable::copyRoom);
constexpr std::size_t triangleLineRoom = sizeof " smooth_triangle{}" + 6 * vectorRoom;

char* append(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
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
bool Mesh::writeScene(std::ostream& out) const {
    if (triangles.empty())
        return true;
    writeLine(out, "mesh{");
    const BracketedVectorTable texts(points);
    LineBatch batch(out);
    for (const Triangle& t : triangles) {
        char* line = batch.nextLine(triangleLineRoom);
        char* end = t.smooth() ? append(line, " smooth_triangle{") : append(line, " triangle{");
        for (unsigned k = 0; k < 3; ++k) {
            end = texts.copyTo(end, t.points[k]);
            if (t.smooth())
                end = texts.copyTo(end, t.normals[k]);
        }
        *end++ = '}';
        batch.endLine(end);
    }
    batch.flush();
    writeLine(out, "}");
    return true;
}

bool Mesh::writeMesh2(std::ostream& out) const {
    if (flatCount() != 0) {
        writeLine(out, "mesh2{");
        writePointList(out, *this, "vertex_vectors{", 0);
        writeFaces(out, *this, "face_indices{", flatCount(), false, false, "}}");
    }
    if (smoothCount == 0)
        return true;
    writeLine(out, "mesh2{");
    writePointList(out, *this, "vertex_vectors{", 0);
    writePointList(out, *this, "normal_vectors{", 1);
    writeFaces(out, *this, "face_indices{", smoothCount, true, false, "}");
    writeFaces(out, *this, "normal_indices{", smoothCount, true, true, "}}");
    return true;
}

} // namespace trevla
