#include "scene/union.h"

#include "engine/messages.h"
#include "engine/settings.h"
#include "mesh/mesh.h"
#include "mesh/obj_reader.h"
#include "mesh/off_reader.h"
#include "mesh/ply_reader.h"
#include "mesh/stl_reader.h"
#include "parse/parser.h"
#include "patches/bpatches.h"
#include "sqz/record_reader.h"

#include <filesystem>

namespace trevla {

const std::string& Union::typeName() const {
    static const std::string name = "union";
    return name;
}

// One mesh after another until a read fails; a block that closed empty is
// no object, and the reading goes on behind it.
void Union::readMeshes(InputSource& source) {
    for (;;) {
        auto mesh = std::make_unique<Mesh>(false);
        if (mesh->read(source, Format::Scene)) {
            objects.push_back(std::move(mesh));
            continue;
        }
        if (!mesh->closedEmpty())
            return;
    }
}

namespace {

// The mesh file formats with readers of their own: the name --from gives and
// the extension that chooses the format, and the reader.
struct MeshFileFormat {
    std::string_view name;
    bool (*read)(InputSource& source, std::vector<std::unique_ptr<Object>>& objects);
};

constexpr MeshFileFormat meshFileFormats[] = {
    {"obj", readObj},
    {"stl", readStl},
    {"ply", readPly},
    {"off", readOff},
};

// The format --from names, or else the one the input's extension names
// (letter case aside); null for POV-Ray text.
const MeshFileFormat* meshFileFormat(const InputSource& source) {
    std::string name = settings.inputFormat;
    if (name.empty()) {
        name = std::filesystem::path(source.path).extension().string();
        if (!name.empty())
            name.erase(0, 1);
        for (char& c : name)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (const MeshFileFormat& format : meshFileFormats)
        if (format.name == name)
            return &format;
    return nullptr;
}

} // namespace

bool Union::finishRead() {
    if (objects.empty())
        reportError("No objects found\n");
    computeLimits();
    return !objects.empty();
}

bool Union::readScene(InputSource& source) {
    if (settings.inputPatches) {
        auto patches = std::make_unique<BPatches>();
        if (!patches->read(source, Format::Scene))
            return false;
        objects.push_back(std::move(patches));
    } else if (const MeshFileFormat* format = meshFileFormat(source)) {
        if (!format->read(source, objects))
            return false;
    } else {
        readMeshes(source);
    }
    return finishRead();
}

bool Union::readCompressed(InputSource& source) {
    Parser parser(source, sqzSeparators(), sqzKeywords());
    for (;;) {
        const Parser::Token& token = parser.nextToken();
        if (token.kind == TokenKind::End)
            break;
        if (token.kind != TokenKind::String)
            continue;
        std::string magic = token.text;
        if (parser.peekToken().isSeparator(','))
            parser.nextToken();
        std::unique_ptr<Object> object;
        if (magic == "SQZ1" || magic == "SQZ3")
            object = std::make_unique<Mesh>(magic == "SQZ3");
        else if (magic == "SQZ2")
            object = std::make_unique<BPatches>();
        else
            continue;
        if (!object->read(source, Format::Compressed))
            break;
        objects.push_back(std::move(object));
    }
    return finishRead();
}

bool Union::write(std::ostream& out, Format form) {
    bool allWritten = true;
    for (auto& object : objects)
        if (!object->write(out, form))
            allWritten = false;
    return allWritten;
}

void Union::roundPoints() {
    for (auto& object : objects)
        object->roundPoints();
}

template <typename Operation> bool Union::passOn(Operation operation) {
    for (auto& object : objects)
        if (!operation(*object))
            return false;
    computeLimits();
    return true;
}

bool Union::scale(double factor, bool verbose) {
    if (verbose)
        printMessage("Scaling objects by %.12g\n", factor);
    return passOn([&](Object& o) { return o.scale(factor, false); });
}

bool Union::translate(const Vector& offset, bool verbose) {
    if (verbose)
        printMessage("Translating objects by <%.12g,%.12g,%.12g>\n", offset.x, offset.y, offset.z);
    return passOn([&](Object& o) { return o.translate(offset, false); });
}

bool Union::mirrorOrSwap(char axis1, char axis2, bool verbose) {
    if (verbose && axis1 == axis2)
        printMessage("Mirroring %c coordinate of objects\n", axis1);
    else if (verbose)
        printMessage("Swapping %c and %c coordinates of objects\n", axis1, axis2);
    return passOn([&](Object& o) { return o.mirrorOrSwap(axis1, axis2, false); });
}

bool Union::rotate(double angle, const Vector& p1, const Vector& p2, bool verbose) {
    if (verbose)
        printMessage("Rotating objects %.12g radians around <%.12g,%.12g,%.12g>-<%.12g,%.12g,%.12g>\n", angle, p1.x,
                     p1.y, p1.z, p2.x, p2.y, p2.z);
    return passOn([&](Object& o) { return o.rotate(angle, p1, p2, false); });
}

bool Union::center(bool bottom, bool verbose) {
    if (!settings.transformIndependently)
        return Object::center(bottom, verbose);
    return passOn([&](Object& o) { return o.center(bottom, verbose); });
}

bool Union::scaleToBound(double size, bool verbose) {
    if (!settings.transformIndependently)
        return Object::scaleToBound(size, verbose);
    return passOn([&](Object& o) { return o.scaleToBound(size, verbose); });
}

bool Union::printLimits(const std::string& label) {
    if (!settings.transformIndependently)
        Object::printLimits(label);
    if (settings.transformIndependently || settings.printSubObjectLimits)
        for (std::size_t i = 0; i < objects.size(); ++i)
            objects[i]->printLimits("Limits of sub-object " + std::to_string(i + 1));
    return true;
}

// The box around the objects' boxes; an object without a box adds nothing.
void Union::computeLimits() {
    limits.valid = false;
    for (auto& object : objects)
        if (object->limits.valid) {
            limits.take(object->limits.min);
            limits.take(object->limits.max);
        }
}

} // namespace trevla
