#include "mesh/mesh.h"
#include "scenetext/bracketed_vector_table.h"
#include "sqz/number_format.h"
#include "sqz/point_block.h"

#include <algorithm>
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

// Whether a triangle's corners all take the same texture, which it then
// names once.
bool oneTexture(const PointTriple& textures) {
    return textures[0] == textures[1] && textures[1] == textures[2];
}

// Which numbers of a triangle a list of faces gives.
using FaceNumbers = PointTriple Triangle::*;

// The texture list of a mesh with materials: its materials, then the
// default texture when a face has none.
struct TextureList {
    explicit TextureList(const Mesh& mesh)
        : materials(mesh.materialList), withDefault(mesh.hasFacesWithoutMaterial()) {}
    bool empty() const { return materials.empty(); }
    std::uint32_t size() const { return static_cast<std::uint32_t>(materials.size()) + (withDefault ? 1 : 0); }
    // The numbers in the list of the textures of triangle i's corners.
    PointTriple of(const TriangleList& triangles, std::size_t i) const {
        PointTriple numbers = triangles.materials(i);
        for (std::uint32_t& n : numbers)
            if (n == PointGroup::noPoint)
                n = static_cast<std::uint32_t>(materials.size());
        return numbers;
    }
    const std::string& name(std::uint32_t n) const {
        return n < materials.size() ? materials[n].identifier : defaultName;
    }
    // The room the longest name takes.
    std::size_t nameRoom() const {
        std::size_t room = defaultName.size();
        for (const Material& m : materials)
            room = std::max(room, m.identifier.size());
        return room;
    }

    const std::vector<Material>& materials;
    bool withDefault;
    const std::string defaultName = defaultTextureName();
};

// "t" for a face of one texture, "t1,t2,t3" for one of three.
char* appendTextureNumbers(char* at, const PointTriple& textures) {
    const unsigned count = oneTexture(textures) ? 1 : 3;
    for (unsigned k = 0; k < count; ++k) {
        if (k != 0)
            *at++ = ',';
        at = formatInteger(at, textures[k]);
    }
    return at;
}

// Writes the faces of the flat or of the smooth triangles as "<a,b,c>",
// from their corners, normals or texture coordinates, four to a line,
// numbering the points from `first` on (the first number of the list they
// refer to), each followed by the number of its texture, or of its three
// corners' textures, when `textures` is given; no line break after the last
// face.
void writeFaceList(std::ostream& out, const TriangleList& triangles, bool smooth, FaceNumbers numbers,
                   std::uint32_t first, const TextureList* textures) {
    constexpr std::size_t faceRoom = 6 * (numberRoom + 1) + 2;
    char line[4 * faceRoom];
    char* end = line;
    std::size_t written = 0;
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Mesh::Triangle t = triangles[i];
        if (t.smooth() != smooth)
            continue;
        const PointTriple& points = t.*numbers;
        *end++ = '<';
        for (unsigned k = 0; k < 3; ++k) {
            end = formatInteger(end, points[k] - first);
            *end++ = k < 2 ? ',' : '>';
        }
        if (textures)
            end = appendTextureNumbers(end, textures->of(triangles, i));
        if (++written % 4 == 0) {
            writeText(out, line, end);
            end = line;
            endLine(out);
        }
    }
    writeText(out, line, end);
}

// Room for "<u,v>".
constexpr std::size_t uvRoom = 2 * (numberRoom + 1) + 2;

char* appendUv(char* at, const Uv& uv) {
    *at++ = '<';
    at = formatReal(at, uv.u);
    *at++ = ',';
    at = formatReal(at, uv.v);
    *at++ = '>';
    return at;
}

// Room for the longest line of a mesh: a smooth triangle of six vectors.
// Each vector's room also holds the block a table copy may write.
constexpr std::size_t vectorRoom = coordinatesRoom + 2;
static_assert(vectorRoom >= BracketedVectorTable::copyRoom);
constexpr std::size_t triangleLineRoom = sizeof " smooth_triangle{ uv_vectors}" + 6 * vectorRoom + 3 * uvRoom;

char* append(char* at, std::string_view text) {
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

void writeLine(std::ostream& out, const char* text) {
    out << text;
    endLine(out);
}

// " texture{NAME}" for a triangle of one texture, " texture_list{A B C}"
// for one whose corners have their own.
char* appendTextures(char* at, const TextureList& list, const PointTriple& textures) {
    if (oneTexture(textures)) {
        at = append(at, " texture{");
        at = append(at, list.name(textures[0]));
    } else {
        at = append(at, " texture_list{");
        for (unsigned k = 0; k < 3; ++k) {
            if (k != 0)
                *at++ = ' ';
            at = append(at, list.name(textures[k]));
        }
    }
    *at++ = '}';
    return at;
}

// One mesh2 list of points: the name, the point block of one set, "}".
void writePointList(std::ostream& out, const Mesh& mesh, const char* name, int set) {
    out << name;
    writePoints(out, mesh, "<>", set);
    writeLine(out, "}");
}

// The mesh2 list of texture coordinates: "uv_vectors{", the count, the
// pairs four to a line, "}".
void writeUvList(std::ostream& out, const UvPool& uvs) {
    out << "uv_vectors{";
    writeIntegerValue(out, uvs.size());
    endLine(out);
    char line[4 * uvRoom];
    char* end = line;
    for (std::uint32_t n = 0; n < uvs.size(); ++n) {
        end = appendUv(end, uvs[n]);
        if (n % 4 == 3 || n + 1 == uvs.size()) {
            writeText(out, line, end);
            end = line;
            endLine(out);
        }
    }
    writeLine(out, "}");
}

// One mesh2 list of faces: the name, the count, the faces (with their
// texture numbers when `textures` is given); `close` ends it.
void writeFaces(std::ostream& out, const TriangleList& triangles, const char* name, std::uint32_t count, bool smooth,
                FaceNumbers numbers, std::uint32_t first, const char* close, const TextureList* textures = nullptr) {
    out << name;
    writeIntegerValue(out, count);
    endLine(out);
    writeFaceList(out, triangles, smooth, numbers, first, textures);
    writeLine(out, close);
}

// The mesh2 texture list: "texture_list{", the count, each texture by its
// name, "}".
void writeTextureList(std::ostream& out, const TextureList& textures) {
    out << "texture_list{";
    writeIntegerValue(out, textures.size());
    endLine(out);
    for (std::uint32_t n = 0; n < textures.size(); ++n)
        out << "texture{" << textures.name(n) << "}";
    endLine(out);
    writeLine(out, "}");
}

// One mesh2 object of the flat or of the smooth triangles: the lists of
// vertices, normals (smooth) and texture coordinates (when the triangles
// have them), then the matching lists of indices; the last closes the
// object too.
void writeMesh2Object(std::ostream& out, const Mesh& mesh, bool smooth) {
    const std::uint32_t count = smooth ? mesh.smoothCount : mesh.flatCount();
    const bool textured = mesh.triangles.textured();
    writeLine(out, "mesh2{");
    writePointList(out, mesh, "vertex_vectors{", 0);
    if (smooth)
        writePointList(out, mesh, "normal_vectors{", 1);
    if (textured)
        writeUvList(out, mesh.uvs);
    const TextureList textures(mesh);
    if (!textures.empty())
        writeTextureList(out, textures);
    const auto close = [&](bool last) { return last ? "}}" : "}"; };
    writeFaces(out, mesh.triangles, "face_indices{", count, smooth, &Triangle::points, 0, close(!smooth && !textured),
               textures.empty() ? nullptr : &textures);
    if (smooth)
        writeFaces(out, mesh.triangles, "normal_indices{", count, true, &Triangle::normals, mesh.setBegin(1),
                   close(!textured));
    if (textured)
        writeFaces(out, mesh.triangles, "uv_indices{", count, smooth, &Triangle::uvs, 0, close(true));
}

} // namespace

// A mesh without triangles writes nothing: POV-Ray refuses an empty mesh.
bool Mesh::writeScene(std::ostream& out) const {
    if (triangles.empty())
        return true;
    writeLine(out, "mesh{");
    const BracketedVectorTable texts(points);
    const TextureList textures(*this);
    const std::size_t nameRoom = textures.nameRoom();
    LineBatch batch(out);
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const Triangle t = triangles[i];
        char* line = batch.nextLine(triangleLineRoom + sizeof " texture_list{  }" + 3 * nameRoom);
        char* end = t.smooth() ? append(line, " smooth_triangle{") : append(line, " triangle{");
        for (unsigned k = 0; k < 3; ++k) {
            end = texts.copyTo(end, t.points[k]);
            if (t.smooth())
                end = texts.copyTo(end, t.normals[k]);
        }
        if (t.textured()) {
            end = append(end, " uv_vectors");
            for (std::uint32_t uv : t.uvs)
                end = appendUv(end, uvs[uv]);
        }
        if (!textures.empty())
            end = appendTextures(end, textures, textures.of(triangles, i));
        *end++ = '}';
        batch.endLine(end);
    }
    batch.flush();
    writeLine(out, "}");
    return true;
}

bool Mesh::writeMesh2(std::ostream& out) const {
    if (flatCount() != 0)
        writeMesh2Object(out, *this, false);
    if (smoothCount != 0)
        writeMesh2Object(out, *this, true);
    return true;
}

} // namespace trevla
