#include "meshfile/ply_reader.h"

#include "core/messages.h"
#include "mesh/mesh_builder.h"
#include "meshfile/binary_values.h"
#include "meshfile/first_bytes.h"
#include "meshfile/input_blocks.h"
#include "meshfile/line_words.h"
#include "parse/token_excerpt.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace trevla {
namespace {

enum class Encoding { Ascii, LittleEndian, BigEndian };

struct ValueType {
    unsigned size = 0; // 0: no type
    bool isSigned = false;
    bool isReal = false;
};

ValueType valueType(std::string_view name) {
    struct Named {
        std::string_view name;
        std::string_view alias;
        ValueType type;
    };
    static constexpr Named types[] = {
        {"char", "int8", {1, true, false}},    {"uchar", "uint8", {1, false, false}},
        {"short", "int16", {2, true, false}},  {"ushort", "uint16", {2, false, false}},
        {"int", "int32", {4, true, false}},    {"uint", "uint32", {4, false, false}},
        {"float", "float32", {4, true, true}}, {"double", "float64", {8, true, true}},
    };
    for (const Named& t : types)
        if (name == t.name || name == t.alias)
            return t.type;
    return {};
}

// What a property means to the mesh: a coordinate, a normal component, a
// texture coordinate of a vertex, a colour channel of a vertex or a face,
// the corner list of a face, the texture coordinates of a face's corners (u,
// v of each), or nothing.
enum class Role { None, X, Y, Z, NX, NY, NZ, U, V, Red, Green, Blue, Alpha, Corners, FaceUvs, Count };

struct Property {
    std::string name;
    ValueType type;
    ValueType countType; // size 0 unless the property is a list
    Role role = Role::None;
};

// The value of a colour channel from 0 to 1: a whole number type counts up
// to its largest value (255 for a byte), a real one is the value itself.
double channelValue(ValueType type, double value) {
    if (type.isReal)
        return value;
    const unsigned bits = 8 * type.size - (type.isSigned ? 1 : 0);
    return value / static_cast<double>((std::uint64_t{1} << bits) - 1);
}

bool isChannel(Role role) {
    return role >= Role::Red && role <= Role::Alpha;
}

// The role of a colour property of a vertex or a face by its name.
Role colourRole(std::string_view name) {
    if (name.starts_with("diffuse_"))
        name.remove_prefix(sizeof "diffuse_" - 1);
    return name == "red"     ? Role::Red
           : name == "green" ? Role::Green
           : name == "blue"  ? Role::Blue
           : name == "alpha" ? Role::Alpha
                             : Role::None;
}

struct Element {
    std::string name;
    std::uint64_t count = 0;
    std::vector<Property> properties;
};

// The role of a vertex property by its name.
Role vertexRole(std::string_view name) {
    struct Named {
        std::string_view name;
        Role role;
    };
    static constexpr Named names[] = {
        {"x", Role::X},         {"y", Role::Y},         {"z", Role::Z},         {"nx", Role::NX},
        {"ny", Role::NY},       {"nz", Role::NZ},       {"u", Role::U},         {"v", Role::V},
        {"s", Role::U},         {"t", Role::V},         {"texture_u", Role::U}, {"texture_v", Role::V},
        {"texture_s", Role::U}, {"texture_t", Role::V},
    };
    for (const Named& n : names)
        if (name == n.name)
            return n.role;
    return colourRole(name);
}

class PlyReader {
  public:
    PlyReader(InputSource& source, std::vector<std::unique_ptr<Object>>& objects) : blocks_(source), builder_(objects) {
        builder_.start();
        builder_.setUvList(&uvs_);
    }

    bool read();

  private:
    bool readHeader();
    bool readHeaderLine(std::string_view keyword, LineWords& words);
    bool readProperty(LineWords& words);
    bool checkHeader();
    bool readElement(const Element& element);
    bool readVertex(const Element& element);
    bool readFace(const Element& element);
    bool readCorners(const Property& property);
    bool readFaceUvs(const Property& property);
    bool readFaceChannel(const Property& property);
    std::uint32_t colourNumber(const double* channels);
    void takeFace();
    bool skipInstance(const Element& element);
    bool skipProperty(const Property& property);
    bool readCount(ValueType type, double& count);
    bool readValue(ValueType type, double& value);
    bool readBinaryValue(ValueType type, double& value);
    bool readAsciiValue(double& value);
    bool checkLineEnd();
    bool notWhole(double value, std::uint64_t at);
    bool bodyFault(const char* what, std::uint64_t at);

    InputBlocks blocks_;
    MeshBuilder builder_;
    Encoding encoding_ = Encoding::Ascii;
    std::uint64_t facesRead_ = 0; // faces of the face element, counted from 0
    bool hasFormat_ = false;
    std::vector<Element> elements_;
    std::vector<Vector> positions_;
    std::vector<Vector> normals_;
    std::vector<Uv> uvs_;
    bool smooth_ = false;
    bool textured_ = false; // the vertices have texture coordinates
    // The colours of the vertices (their numbers, colourNumber) and of the
    // face being read (red, green, blue, alpha), when the file gives them.
    bool vertexColours_ = false;
    bool faceColours_ = false;
    std::vector<std::uint32_t> colours_;
    double faceChannels_[4] = {1.0, 1.0, 1.0, 1.0};
    std::vector<std::size_t> corners_;
    std::vector<double> faceUvs_;
    LineWords words_{{}};
    std::string_view elementName_;
    unsigned valuesRead_ = 0;   // of the instance being read, in ascii
    std::string_view lastWord_; // the ascii value read last
};

bool PlyReader::read() {
    if (!readHeader() || !checkHeader())
        return false;
    for (const Element& element : elements_)
        if (!readElement(element))
            return false;
    // Freed before the mesh is finished, the vertices leave its finishing
    // their room.
    std::vector<Vector>().swap(positions_);
    std::vector<Vector>().swap(normals_);
    std::vector<std::uint32_t>().swap(colours_);
    builder_.releaseUvList();
    std::vector<Uv>().swap(uvs_);
    builder_.finish();
    return true;
}

bool PlyReader::readHeader() {
    // The magic first, so that a file of another kind is not read whole for
    // its first line.
    blocks_.ensure(5);
    if (!looksLikePly(blocks_.available()))
        return reportLineError(1, "'ply' expected\n");
    std::string_view line;
    blocks_.nextLine(line);
    while (blocks_.nextLine(line)) {
        LineWords words(line);
        std::string_view keyword = words.next();
        if (keyword == "end_header")
            return true;
        if (!readHeaderLine(keyword, words))
            return false;
    }
    return !blocks_.overlong() && reportLineError(blocks_.line(), "the header has no 'end_header'\n");
}

bool PlyReader::readHeaderLine(std::string_view keyword, LineWords& words) {
    if (keyword == "comment" || keyword == "obj_info" || keyword.empty())
        return true;
    if (keyword == "format") {
        std::string_view name = words.next();
        hasFormat_ = true;
        if (name == "ascii")
            encoding_ = Encoding::Ascii;
        else if (name == "binary_little_endian")
            encoding_ = Encoding::LittleEndian;
        else if (name == "binary_big_endian")
            encoding_ = Encoding::BigEndian;
        else
            return reportLineError(blocks_.line(), "unknown PLY format%s\n", quotedWord(name));
        return true;
    }
    if (keyword == "element") {
        const std::string_view name = words.next();
        // A file names each element once; a second one, even without
        // properties, could only ask for work no data backs.
        for (const Element& earlier : elements_)
            if (earlier.name == name)
                return reportLineError(blocks_.line(), "element named twice:%s\n", quotedWord(name));
        Element& element = elements_.emplace_back();
        element.name = name;
        std::int64_t count = 0;
        if (!readIntegerWord(words.next(), count, blocks_.line()))
            return false;
        if (count < 0)
            return reportLineError(blocks_.line(), "negative element count\n");
        element.count = static_cast<std::uint64_t>(count);
        return true;
    }
    if (keyword == "property")
        return readProperty(words);
    // Exporters write their own lines (a Blender export's "Created by ..."
    // without "comment"); the elements and properties still decide.
    printMessage("Line %u of the PLY header passed over: it starts with the unknown word '%s'\n", blocks_.line(),
                 tokenExcerpt(keyword));
    return true;
}

bool PlyReader::readProperty(LineWords& words) {
    if (elements_.empty())
        return reportLineError(blocks_.line(), "property before any element\n");
    Element& element = elements_.back();
    Property& property = element.properties.emplace_back();
    std::string_view typeName = words.next();
    if (typeName == "list") {
        std::string_view countName = words.next();
        property.countType = valueType(countName);
        if (property.countType.size == 0 || property.countType.isReal)
            return reportLineError(blocks_.line(), "unknown PLY list count type%s\n", quotedWord(countName));
        typeName = words.next();
    }
    property.type = valueType(typeName);
    if (property.type.size == 0)
        return reportLineError(blocks_.line(), "unknown PLY type%s\n", quotedWord(typeName));
    std::string_view name = words.next();
    for (const Property& earlier : element.properties)
        if (earlier.name == name)
            return reportLineError(blocks_.line(), "property named twice:%s\n", quotedWord(name));
    property.name = name;
    const bool list = property.countType.size != 0;
    if (element.name == "vertex" && !list)
        property.role = vertexRole(name);
    if (element.name == "face" && !list)
        property.role = colourRole(name);
    if (element.name == "face" && list && (name == "vertex_indices" || name == "vertex_index"))
        property.role = Role::Corners;
    if (element.name == "face" && list && name == "texcoord")
        property.role = Role::FaceUvs;
    return true;
}

// A usable header: a format, a vertex element with x, y and z, and any face
// element after it.
bool PlyReader::checkHeader() {
    if (!hasFormat_)
        return reportLineError(blocks_.line(), "the header has no 'format'\n");
    bool roles[static_cast<unsigned>(Role::Count)] = {};
    bool faceRoles[static_cast<unsigned>(Role::Count)] = {};
    bool vertexSeen = false;
    for (const Element& element : elements_) {
        if (element.name == "face" && !vertexSeen)
            return reportLineError(blocks_.line(), "'face' element before the 'vertex' element\n");
        vertexSeen = vertexSeen || element.name == "vertex";
        for (const Property& property : element.properties)
            (element.name == "face" ? faceRoles : roles)[static_cast<unsigned>(property.role)] = true;
    }
    const auto hasColour = [](const bool* r) {
        return r[unsigned(Role::Red)] && r[unsigned(Role::Green)] && r[unsigned(Role::Blue)];
    };
    vertexColours_ = hasColour(roles);
    faceColours_ = hasColour(faceRoles);
    textured_ = roles[unsigned(Role::U)] && roles[unsigned(Role::V)];
    if (!roles[unsigned(Role::X)] || !roles[unsigned(Role::Y)] || !roles[unsigned(Role::Z)])
        return reportLineError(blocks_.line(), "the 'vertex' element has no x, y and z\n");
    smooth_ = roles[unsigned(Role::NX)] && roles[unsigned(Role::NY)] && roles[unsigned(Role::NZ)];
    return true;
}

bool PlyReader::readElement(const Element& element) {
    // An element without properties holds no bytes, however many it counts.
    if (element.properties.empty())
        return true;
    elementName_ = element.name;
    const bool vertex = element.name == "vertex";
    const bool face = element.name == "face";
    for (std::uint64_t i = 0; i < element.count; ++i) {
        valuesRead_ = 0;
        if (!(vertex ? readVertex(element) : face ? readFace(element) : skipInstance(element)))
            return false;
        if (encoding_ == Encoding::Ascii && !checkLineEnd())
            return false;
    }
    return true;
}

// In ascii, an instance of an element fills its line: a value left over
// would be taken for the next instance's first.
bool PlyReader::checkLineEnd() {
    unsigned extra = 0;
    for (LineWords rest = words_; !rest.next().empty();)
        ++extra;
    if (extra == 0)
        return true;
    reportLineError(blocks_.line(), "%u values on a line of element '%s', %u expected\n", valuesRead_ + extra,
                    tokenExcerpt(elementName_), valuesRead_);
    return false;
}

bool PlyReader::skipInstance(const Element& element) {
    for (const Property& property : element.properties)
        if (!skipProperty(property))
            return false;
    return true;
}

bool PlyReader::skipProperty(const Property& property) {
    double count = 1.0;
    if (property.countType.size != 0 && !readCount(property.countType, count))
        return false;
    for (double k = 0; k < count; ++k) {
        double ignored = 0.0;
        if (!readValue(property.type, ignored))
            return false;
    }
    return true;
}

// The length of a list: a whole number, not negative.
bool PlyReader::readCount(ValueType type, double& count) {
    const std::uint64_t at = blocks_.offset();
    if (!readValue(type, count))
        return false;
    if (count >= 0 && count == std::floor(count))
        return true;
    return bodyFault("list length out of range", at);
}

bool PlyReader::readVertex(const Element& element) {
    Vector& position = positions_.emplace_back();
    Vector normal;
    Uv uv;
    double channels[4] = {1.0, 1.0, 1.0, 1.0};
    double* targets[] = {nullptr, &position.x, &position.y,  &position.z,  &normal.x,    &normal.y,   &normal.z,
                         &uv.u,   &uv.v,       &channels[0], &channels[1], &channels[2], &channels[3]};
    for (const Property& property : element.properties) {
        if (property.role == Role::None) {
            if (!skipProperty(property))
                return false;
            continue;
        }
        double value = 0.0;
        if (!readValue(property.type, value))
            return false;
        *targets[static_cast<unsigned>(property.role)] =
            isChannel(property.role) ? channelValue(property.type, value) : value;
    }
    if (smooth_)
        normals_.push_back(normal);
    if (textured_)
        uvs_.push_back(uv);
    if (vertexColours_)
        colours_.push_back(colourNumber(channels));
    return true;
}

std::uint32_t PlyReader::colourNumber(const double* channels) {
    return builder_.colourNumber({channels[0], channels[1], channels[2]}, channels[3]);
}

bool PlyReader::readFaceChannel(const Property& property) {
    double value = 0.0;
    if (!readValue(property.type, value))
        return false;
    faceChannels_[static_cast<unsigned>(property.role) - static_cast<unsigned>(Role::Red)] =
        channelValue(property.type, value);
    return true;
}

// A face: its corner list, and its texture coordinates when it has them,
// whatever the order of its properties; then the polygon.
bool PlyReader::readFace(const Element& element) {
    corners_.clear();
    faceUvs_.clear();
    std::fill(std::begin(faceChannels_), std::end(faceChannels_), 1.0);
    bool hasCorners = false;
    for (const Property& property : element.properties) {
        const bool channel = isChannel(property.role);
        const bool read = property.role == Role::Corners   ? readCorners(property)
                          : property.role == Role::FaceUvs ? readFaceUvs(property)
                          : channel                        ? readFaceChannel(property)
                                                           : skipProperty(property);
        if (!read)
            return false;
        hasCorners = hasCorners || property.role == Role::Corners;
    }
    if (hasCorners)
        takeFace();
    ++facesRead_;
    return true;
}

bool PlyReader::readCorners(const Property& property) {
    const std::uint64_t start = blocks_.offset();
    double count = 0.0;
    if (!readCount(property.countType, count))
        return false;
    corners_.clear();
    for (double k = 0; k < count; ++k) {
        double index = 0.0;
        const std::uint64_t at = blocks_.offset();
        if (!readValue(property.type, index))
            return false;
        if (index != std::floor(index))
            return notWhole(index, at);
        if (!(index >= 0 && index < static_cast<double>(positions_.size())))
            return bodyFault("vertex index out of range", at);
        corners_.push_back(static_cast<std::size_t>(index));
    }
    if (corners_.size() < 3)
        return bodyFault("face with fewer than 3 corners", start);
    return true;
}

bool PlyReader::readFaceUvs(const Property& property) {
    double count = 0.0;
    if (!readCount(property.countType, count))
        return false;
    faceUvs_.clear();
    for (double k = 0; k < count; ++k)
        if (!readValue(property.type, faceUvs_.emplace_back()))
            return false;
    return true;
}

// The face's own texture coordinates, a pair for each corner, stand over
// those of its vertices; a face whose list holds another count has none. So
// does a face's colour over its vertices'.
void PlyReader::takeFace() {
    const PolygonPlace place = encoding_ == Encoding::Ascii ? PolygonPlace{PolygonPlace::Kind::Line, blocks_.line()}
                                                            : PolygonPlace{PolygonPlace::Kind::Face, facesRead_};
    const bool ownUvs = faceUvs_.size() == 2 * corners_.size();
    const std::uint32_t faceColour = faceColours_ ? colourNumber(faceChannels_) : PointGroup::noPoint;
    builder_.takePolygon(
        static_cast<unsigned>(corners_.size()), {smooth_, ownUvs || textured_, faceColours_ || vertexColours_, !ownUvs},
        [&](unsigned k, PolygonCorner& corner) {
            const std::size_t vertex = corners_[k];
            corner.position = positions_[vertex];
            if (smooth_)
                corner.normal = normals_[vertex];
            if (ownUvs)
                corner.uv = {faceUvs_[2 * k], faceUvs_[2 * k + 1]};
            corner.uvPlace = static_cast<std::uint32_t>(vertex);
            corner.colour = faceColours_ ? faceColour : vertexColours_ ? colours_[vertex] : PointGroup::noPoint;
        },
        place);
}

bool PlyReader::readValue(ValueType type, double& value) {
    return encoding_ == Encoding::Ascii ? readAsciiValue(value) : readBinaryValue(type, value);
}

bool PlyReader::readBinaryValue(ValueType type, double& value) {
    if (!blocks_.ensure(type.size)) {
        reportByteError(blocks_.offset(), "the file ends inside element '%s'\n", tokenExcerpt(elementName_));
        return false;
    }
    const char* p = blocks_.available().data();
    const bool big = encoding_ == Encoding::BigEndian;
    if (type.isReal) {
        value = type.size == 4 ? loadFloat32(p, big) : loadFloat64(p, big);
        if (!std::isfinite(value)) {
            reportByteError(blocks_.offset(), "non-finite value\n");
            return false;
        }
    } else {
        std::uint64_t bits = loadUnsigned(p, type.size, big);
        const std::uint64_t signBit = std::uint64_t{1} << (8 * type.size - 1);
        value =
            type.isSigned && (bits & signBit) ? -static_cast<double>((signBit << 1) - bits) : static_cast<double>(bits);
    }
    blocks_.consume(type.size);
    return true;
}

// The next word of the body, on this line or a later one.
bool PlyReader::readAsciiValue(double& value) {
    std::string_view word = words_.next();
    std::string_view line;
    while (word.empty()) {
        if (!blocks_.nextLine(line)) {
            if (blocks_.overlong())
                return false;
            reportLineError(blocks_.line(), "the file ends inside element '%s'\n", tokenExcerpt(elementName_));
            return false;
        }
        words_ = LineWords(line);
        word = words_.next();
    }
    ++valuesRead_;
    lastWord_ = word;
    return readRealWord(word, value, blocks_.line());
}

// A fault in the data behind the header: its line in ascii, else its byte,
// `at`.
bool PlyReader::notWhole(double value, std::uint64_t at) {
    if (encoding_ == Encoding::Ascii)
        return reportLineError(blocks_.line(), "'%s' is not a whole number\n", tokenExcerpt(lastWord_));
    return reportByteError(at, "%.12g is not a whole number\n", value);
}

bool PlyReader::bodyFault(const char* what, std::uint64_t at) {
    if (encoding_ == Encoding::Ascii)
        return reportLineError(blocks_.line(), "%s\n", what);
    return reportByteError(at, "%s\n", what);
}

} // namespace

bool readPly(InputSource& source, std::vector<std::unique_ptr<Object>>& objects) {
    return PlyReader(source, objects).read();
}

} // namespace trevla
