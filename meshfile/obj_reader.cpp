#include "meshfile/obj_reader.h"

#include "core/messages.h"
#include "core/settings.h"
#include "core/shown_text.h"
#include "mesh/mesh_builder.h"
#include "meshfile/input_blocks.h"
#include "meshfile/line_words.h"
#include "meshfile/material_library.h"
#include "meshfile/sibling_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace trevla {
namespace {

// One corner of a face: its vertex, texture coordinates and normal as
// positions in their lists (-1 for a corner without them).
struct Corner {
    std::int64_t vertex = 0;
    std::int64_t uv = -1;
    std::int64_t normal = -1;
};

// The colour of a vertex without one.
constexpr Colour noColour{std::numeric_limits<double>::quiet_NaN(), 0.0, 0.0};

// An index as from_chars reads a 64-bit integer: an optional minus and decimal
// digits. Without a digit, present is false and p is returned; beyond 64 bits,
// present is false and the digits are passed. Written out because faces are
// most of a file and their indices most of a face.
const char* readIndex(const char* p, const char* end, std::int64_t& value, bool& present) {
    const bool negative = p != end && *p == '-';
    const char* const digits = negative ? p + 1 : p;
    const char* q = digits;
    std::uint64_t magnitude = 0;
    for (; q != end; ++q) {
        const unsigned digit = static_cast<unsigned char>(*q) - unsigned{'0'};
        if (digit > 9)
            break;
        magnitude = magnitude * 10 + digit;
    }
    if (q == digits) {
        present = false;
        return p;
    }
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1u : 0u);
    // Up to 19 digits the magnitude has not wrapped around.
    present = q - digits <= 19 && magnitude <= limit;
    if (present)
        value = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    return q;
}

// The name an `o` or `g` statement gives: the rest of its line, trimmed.
std::string nameOf(const LineWords& words) {
    std::string_view name = words.rest();
    const auto first = name.find_first_not_of(" \t\r\f\v");
    if (first == std::string_view::npos)
        return {};
    name = name.substr(first, name.find_last_not_of(" \t\r\f\v") + 1 - first);
    return std::string(name);
}

class ObjReader {
  public:
    ObjReader(InputSource& source, std::vector<std::unique_ptr<Object>>& objects)
        : blocks_(source), builder_(objects), path_(source.path) {
        builder_.setUvList(&uvs_);
    }

    bool read();

  private:
    bool nextStatement(std::string_view& statement);
    bool readStatement(std::string_view statement);
    bool readFace(LineWords& words);
    bool readCorner(LineWords& words, Corner& corner);
    bool resolve(std::int64_t index, std::size_t size, const char* what, std::int64_t& position);
    [[gnu::noinline]] bool reportOutOfRange(const char* what, std::int64_t index);
    void finishMesh();
    void takeSmoothingGroup(std::string_view name);
    bool readUv(LineWords& words);
    bool readVertex(LineWords& words);
    std::uint32_t colourNumber(std::int64_t vertex);
    void readLibraries(LineWords& words);
    void readLibrary(const std::string& name);
    void useMaterial(const std::string& name);
    const Material* currentMaterial() const;
    void startMesh();
    void releaseLists();

    InputBlocks blocks_;
    MeshBuilder builder_;
    std::vector<Vector> vertices_;
    std::vector<Vector> normals_;
    std::vector<Uv> uvs_;
    // From the first vertex with a colour on, the colour of every vertex;
    // noColour for one without.
    std::vector<Colour> colours_;
    std::vector<Corner> corners_;
    // The name of the mesh being read or the next one: its `o`, else its
    // first `g`.
    std::string meshName_;
    // The materials of every library read, and the one `usemtl` chose last
    // (its position in the list; -1 for none).
    std::vector<Material> library_;
    std::ptrdiff_t material_ = -1;
    std::set<std::string> unknownMaterials_;
    const std::string& path_;
    std::string joined_;
    std::map<std::string, std::uint32_t> namedGroups_;
    bool sawSmoothingGroups_ = false;
};

bool ObjReader::read() {
    std::string_view statement;
    while (nextStatement(statement))
        if (!readStatement(statement))
            return false;
    if (blocks_.overlong())
        return false;
    const bool normalsRead = !normals_.empty();
    releaseLists();
    finishMesh();
    if (sawSmoothingGroups_ && !normalsRead && !settings.smoothNormals)
        printMessage("The file sets smoothing groups (s): --smooth gives its faces normals by them.\n");
    return true;
}

// The next line, joined with the lines after it while it ends with a
// backslash.
bool ObjReader::nextStatement(std::string_view& statement) {
    if (!blocks_.nextLine(statement))
        return false;
    if (statement.empty() || statement.back() != '\\')
        return true;
    joined_.assign(statement.substr(0, statement.size() - 1));
    std::string_view more;
    while (blocks_.nextLine(more)) {
        joined_ += ' ';
        if (more.empty() || more.back() != '\\') {
            joined_ += more;
            break;
        }
        joined_ += more.substr(0, more.size() - 1);
    }
    statement = joined_;
    return true;
}

bool ObjReader::readStatement(std::string_view statement) {
    LineWords words(statement);
    std::string_view keyword = words.next();
    const unsigned line = blocks_.line();
    if (keyword == "v")
        return readVertex(words);
    if (keyword == "vn")
        return readVectorWords(words, normals_.emplace_back(), line);
    if (keyword == "vt")
        return readUv(words);
    if (keyword == "f")
        return readFace(words);
    if (keyword == "o") {
        finishMesh();
        meshName_ = nameOf(words);
    }
    if (keyword == "mtllib")
        readLibraries(words);
    if (keyword == "usemtl")
        useMaterial(nameOf(words));
    if (keyword == "g" && meshName_.empty()) {
        meshName_ = nameOf(words);
        if (builder_.started())
            builder_.setName(meshName_);
    }
    if (keyword == "s")
        takeSmoothingGroup(words.next());
    return true;
}

// `s off` and `s 0` put the faces after them in no group, `s N` in group N;
// any other name is a group of its own.
void ObjReader::takeSmoothingGroup(std::string_view name) {
    sawSmoothingGroups_ = true;
    std::uint32_t group = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), group);
    if (name == "off" || name.empty())
        group = 0;
    else if (error != std::errc() || end != name.data() + name.size())
        group = namedGroups_.try_emplace(std::string(name), 0x80000000u + namedGroups_.size()).first->second;
    builder_.setSmoothingGroup(group);
}

// `v x y z`, with `r g b` after it when the vertex has a colour (as MeshLab
// writes them); a single fourth value is a weight, passed over.
bool ObjReader::readVertex(LineWords& words) {
    if (!readVectorWords(words, vertices_.emplace_back(), blocks_.line()))
        return false;
    LineWords rest = words;
    const std::string_view channels[] = {rest.next(), rest.next(), rest.next()};
    if (channels[2].empty() || !rest.next().empty()) {
        if (!colours_.empty())
            colours_.push_back(noColour);
        return true;
    }
    colours_.resize(vertices_.size() - 1, noColour);
    Colour& colour = colours_.emplace_back();
    return readRealWord(channels[0], colour.r, blocks_.line()) && readRealWord(channels[1], colour.g, blocks_.line()) &&
           readRealWord(channels[2], colour.b, blocks_.line());
}

std::uint32_t ObjReader::colourNumber(std::int64_t vertex) {
    const auto at = static_cast<std::size_t>(vertex);
    if (at >= colours_.size() || std::isnan(colours_[at].r))
        return PointGroup::noPoint;
    return builder_.colourNumber(colours_[at]);
}

// `vt u [v [w]]`: v is 0 when left out, w is passed over. The first makes
// room at once for as many pairs as there are vertices (exporters mostly
// write the texture coordinates after all the vertices, about as many), and
// for at least a million: room costs address space only until it is
// filled, and growing by doubling would copy the list and fault in fresh
// pages for each copy.
bool ObjReader::readUv(LineWords& words) {
    constexpr std::size_t firstRoom = std::size_t{1} << 20;
    if (uvs_.empty())
        uvs_.reserve(std::max(vertices_.size(), firstRoom));
    Uv& uv = uvs_.emplace_back();
    if (!readNextReal(words, uv.u, blocks_.line()))
        return false;
    words.skipBlanks();
    return words.rest().empty() || readNextReal(words, uv.v, blocks_.line());
}

bool ObjReader::readFace(LineWords& words) {
    corners_.clear();
    bool smooth = true;
    bool textured = true;
    for (words.skipBlanks(); !words.rest().empty(); words.skipBlanks()) {
        if (!readCorner(words, corners_.emplace_back()))
            return false;
        smooth = smooth && corners_.back().normal >= 0;
        textured = textured && corners_.back().uv >= 0;
    }
    if (corners_.size() < 3) {
        reportLineError(blocks_.line(), "face with fewer than 3 corners\n");
        return false;
    }
    if (!builder_.started())
        startMesh();
    builder_.takePolygon(static_cast<unsigned>(corners_.size()), {smooth, textured, !colours_.empty(), true},
                         [this](unsigned k, PolygonCorner& polygonCorner) {
                             const Corner& corner = corners_[k];
                             polygonCorner.colour = colourNumber(corner.vertex);
                             polygonCorner.position = vertices_[static_cast<std::size_t>(corner.vertex)];
                             if (corner.normal >= 0)
                                 polygonCorner.normal = normals_[static_cast<std::size_t>(corner.normal)];
                             polygonCorner.uvPlace = static_cast<std::uint32_t>(corner.uv);
                         },
                         {PolygonPlace::Kind::Line, blocks_.line()});
    return true;
}

// At the end of the file no face needs the lists any more: freed before the
// last mesh is finished, they leave its finishing their room. The texture
// coordinates go once the builder has pooled those it refers to.
void ObjReader::releaseLists() {
    std::vector<Vector>().swap(vertices_);
    std::vector<Vector>().swap(normals_);
    std::vector<Colour>().swap(colours_);
    builder_.releaseUvList();
    std::vector<Uv>().swap(uvs_);
}

void ObjReader::startMesh() {
    builder_.start();
    builder_.setName(meshName_);
    if (material_ >= 0)
        builder_.useMaterial(currentMaterial());
}

const Material* ObjReader::currentMaterial() const {
    return material_ < 0 ? nullptr : &library_[static_cast<std::size_t>(material_)];
}

// `mtllib a.mtl b.mtl`: each library is read from beside the OBJ file; one
// that is refused or missing is named in one line, and its materials keep
// POV-Ray's default.
void ObjReader::readLibraries(LineWords& words) {
    for (std::string_view word = words.next(); !word.empty(); word = words.next())
        readLibrary(std::string(word));
}

void ObjReader::readLibrary(const std::string& name) {
    const std::string shown = shownFileName(name);
    const std::string path = siblingPath(path_, name);
    if (path.empty()) {
        printMessage("The material library %s named at line %u is not read: only files beside the OBJ file are.\n",
                     shown, blocks_.line());
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!(in && text << in.rdbuf())) {
        printMessage("The material library %s named at line %u is missing; its materials keep POV-Ray's default.\n",
                     shown, blocks_.line());
        return;
    }
    for (Material& m : readMaterialLibrary(text.str(), shown))
        library_.push_back(std::move(m));
}

// `usemtl NAME`: the faces after it take the material; one that no library
// defines keeps POV-Ray's default, named in one line.
void ObjReader::useMaterial(const std::string& name) {
    const auto found =
        std::find_if(library_.begin(), library_.end(), [&](const Material& m) { return m.name == name; });
    material_ = found == library_.end() ? -1 : found - library_.begin();
    if (found == library_.end() && unknownMaterials_.insert(name).second)
        printMessage("The material %s used at line %u is in no material library; its faces keep POV-Ray's default.\n",
                     shownFileName(name), blocks_.line());
    if (builder_.started())
        builder_.useMaterial(currentMaterial());
}

// A corner v, v/vt, v//vn or v/vt/vn, the next word of the line, read in
// place. In a file without `vt` statements the texture index is checked for
// its form only: such files exist, and their faces convert without texture
// coordinates.
bool ObjReader::readCorner(LineWords& words, Corner& corner) {
    const char* const start = words.rest().data();
    const char* const end = start + words.rest().size();
    const char* p = start;
    std::int64_t index[3] = {0, 0, 0};
    bool present[3] = {false, false, false};
    for (unsigned part = 0; part < 3; ++part) {
        p = readIndex(p, end, index[part], present[part]);
        if (p == end || *p != '/')
            break;
        ++p;
    }
    if ((p != end && !LineWords::isBlank(*p)) || !present[0])
        return reportLineError(blocks_.line(), "face corner expected, found%s\n", quotedWord(words.next()));
    words.pass(static_cast<std::size_t>(p - start));
    if (!resolve(index[0], vertices_.size(), "vertex", corner.vertex))
        return false;
    return (!present[1] || uvs_.empty() || resolve(index[1], uvs_.size(), "texture coordinate", corner.uv)) &&
           (!present[2] || resolve(index[2], normals_.size(), "normal", corner.normal));
}

// An OBJ index counts from 1, or back from the last entry when negative.
// Kept small, its report apart, so that the corners' three calls inline.
bool ObjReader::resolve(std::int64_t index, std::size_t size, const char* what, std::int64_t& position) {
    const auto count = static_cast<std::int64_t>(size);
    position = index > 0 ? index - 1 : count + index;
    if (index != 0 && position >= 0 && position < count) [[likely]]
        return true;
    return reportOutOfRange(what, index);
}

bool ObjReader::reportOutOfRange(const char* what, std::int64_t index) {
    return reportLineError(blocks_.line(), "%s index %d out of range\n", what, index);
}

// A mesh that met faces ends with its summary; one that kept a triangle
// joins the objects.
void ObjReader::finishMesh() {
    if (builder_.started())
        builder_.finish();
    meshName_.clear();
}

} // namespace

bool readObj(InputSource& source, std::vector<std::unique_ptr<Object>>& objects) {
    return ObjReader(source, objects).read();
}

} // namespace trevla
