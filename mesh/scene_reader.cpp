#include "mesh/scene_reader.h"

#include "core/messages.h"
#include "core/settings.h"
#include "mesh/mesh.h"
#include "parse/parser.h"

#include <algorithm>

namespace trevla {
namespace {

const std::vector<std::string>& meshKeywords() {
    static const std::vector<std::string> list{"mesh", "mesh2", "triangle", "smooth_triangle"};
    return list;
}

// Passes over everything up to and including the next mesh or mesh2
// keyword, and returns it; the end token when there is none.
const Parser::Token& nextMeshKeyword(Parser& parser) {
    for (;;) {
        const Parser::Token& token = parser.nextToken();
        if (token.kind == TokenKind::End || token.is(TokenKind::Keyword, "mesh") ||
            token.is(TokenKind::Keyword, "mesh2"))
            return token;
    }
}

// Scene text spends well over 100 bytes on a triangle, so the input's size
// bounds the triangles of a mesh; a reservation the mesh does not fill
// costs address space only, and finishRead gives back a large excess.
constexpr std::uintmax_t bytesPerTriangle = 128;
constexpr std::uintmax_t reserveLimit = std::uintmax_t(1) << 26;

std::size_t estimatedTriangles(const InputSource& source) {
    return static_cast<std::size_t>(std::min<std::uintmax_t>(source.size / bytesPerTriangle, reserveLimit));
}

bool sameCorner(const Vector& a, const Vector& b) {
    return coordinateEqual(a.x, b.x) && coordinateEqual(a.y, b.y) && coordinateEqual(a.z, b.z);
}

} // namespace

bool isDegenerate(const Vector* vectors, bool smooth) {
    const unsigned step = smooth ? 2 : 1;
    const Vector& a = vectors[0];
    const Vector& b = vectors[step];
    const Vector& c = vectors[2 * step];
    return sameCorner(a, b) || sameCorner(a, c) || sameCorner(b, c);
}

bool readVectors(Parser& parser, Vector* out, unsigned count) {
    InputSource& source = parser.input();
    for (unsigned i = 0; i < count; ++i) {
        if (!expectSeparator(parser, '<', ""))
            return false;
        if (!parser.readVector(out[i], true)) {
            reportError("Invalid vector at line %u\n", source.line);
            return false;
        }
        roundVectors(&out[i], 1);
        if (!expectSeparator(parser, '>', ""))
            return false;
        parser.takeComma();
    }
    return true;
}

void roundVectors(Vector* vectors, unsigned count) {
    if (!settings.roundValues)
        return;
    for (unsigned i = 0; i < count; ++i)
        vectors[i] = {roundValue(vectors[i].x), roundValue(vectors[i].y), roundValue(vectors[i].z)};
}

void Mesh::takeTriangle(const Vector* vectors, bool smooth) {
    if (!settings.keepDegenerate && isDegenerate(vectors, smooth)) {
        ++degenerateCount;
        return;
    }
    storeTriangle(vectors, smooth);
}

void Mesh::storeTriangle(const Vector* vectors, bool smooth) {
    const unsigned count = smooth ? 6 : 3;
    for (unsigned k = 0; k < count; ++k)
        prefetchPoint(Point{vectors[k].x, vectors[k].y, vectors[k].z}, smooth ? k % 2 : 0);
    Triangle t;
    for (unsigned k = 0; k < 3; ++k) {
        const Vector& corner = vectors[smooth ? 2 * k : k];
        t.points[k] = addPoint(Point{corner.x, corner.y, corner.z}, 0);
        if (smooth) {
            const Vector& normal = vectors[2 * k + 1];
            t.normals[k] = addPoint(Point{normal.x, normal.y, normal.z}, 1);
        }
    }
    triangles.append(t);
    if (smooth)
        ++smoothCount;
}

bool Mesh::readTriangle(Parser& parser, bool smooth) {
    if (!expectSeparator(parser, '{', smooth ? "after 'smooth_triangle'" : "after 'triangle'"))
        return false;
    Vector vectors[6];
    if (!readVectors(parser, vectors, smooth ? 6 : 3))
        return false;
    takeTriangle(vectors, smooth);
    if (!parser.skipBlock(1, '{', '}')) {
        reportError("Missing '}'\n");
        return false;
    }
    return true;
}

bool Mesh::finishRead() {
    if (triangles.capacity() > 4 * triangles.size() + 1024)
        triangles.shrink_to_fit();
    sortPool();
    printSummary();
    closedEmpty_ = triangles.empty();
    if (closedEmpty_)
        return false;
    if (settings.optimizeNormals)
        optimizeNormalVectors();
    return true;
}

bool Mesh::readScene(InputSource& source) {
    degenerateCount = 0;
    closedEmpty_ = false;
    triangles.reserve(estimatedTriangles(source));
    Parser parser(source, sceneSeparators(), meshKeywords());
    parser.skipStrings = true;
    parser.skipComments = true;
    unsigned depth = 0;
    if (!settings.ignoreMeshKeyword) {
        const Parser::Token& keyword = nextMeshKeyword(parser);
        if (keyword.kind == TokenKind::End)
            return false;
        if (keyword.text == "mesh2")
            return readMesh2Block(source);
        if (!expectSeparator(parser, '{', "after 'mesh'"))
            return false;
        depth = 1;
    }
    for (;;) {
        const Parser::Token& token = parser.nextToken();
        if (token.kind == TokenKind::End) {
            if (!settings.ignoreMeshKeyword) {
                reportError("Missing '}'\n");
                return false;
            }
            if (triangles.empty())
                return false;
            return finishRead();
        }
        if (token.isSeparator('{')) {
            ++depth;
        } else if (token.isSeparator('}')) {
            if (depth == 0) {
                reportError("Error: Unmatched '}' found at line %u\n", source.line);
                return false;
            }
            if (--depth == 0 && !settings.ignoreMeshKeyword)
                return finishRead();
        } else if (token.is(TokenKind::Keyword, "triangle") || token.is(TokenKind::Keyword, "smooth_triangle")) {
            if (!readTriangle(parser, token.text == "smooth_triangle"))
                return false;
        }
    }
}

bool readSceneMeshes(InputSource& source, ObjectList& objects) {
    for (;;) {
        auto mesh = std::make_unique<Mesh>(false);
        if (mesh->readScene(source)) {
            objects.push_back(std::move(mesh));
            continue;
        }
        if (!mesh->closedEmpty())
            return true;
    }
}

} // namespace trevla
