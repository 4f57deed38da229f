#include "mesh/scene_reader.h"

#include "core/messages.h"
#include "core/settings.h"
#include "mesh/mesh2_reader.h"
#include "mesh/mesh_builder.h"
#include "parse/parser.h"

#include <algorithm>

namespace trevla {
namespace {

const std::vector<std::string>& meshKeywords() {
    static const std::vector<std::string> list{"mesh", "mesh2", "triangle", "smooth_triangle", "uv_vectors"};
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
// costs address space only, and finishing the mesh gives back a large excess.
constexpr std::uintmax_t bytesPerTriangle = 128;
constexpr std::uintmax_t reserveLimit = std::uintmax_t(1) << 26;

std::size_t estimatedTriangles(const InputSource& source) {
    return static_cast<std::size_t>(std::min<std::uintmax_t>(source.size / bytesPerTriangle, reserveLimit));
}

} // namespace

bool readVectors(Parser& parser, Vector* out, unsigned count) {
    InputSource& source = parser.input();
    for (unsigned i = 0; i < count; ++i) {
        if (!expectSeparator(parser, '<', ""))
            return false;
        if (!parser.readVector(out[i], true)) {
            reportError("Invalid vector at line %u\n", source.line);
            return false;
        }
        if (!expectSeparator(parser, '>', ""))
            return false;
        parser.takeComma();
    }
    return true;
}

bool readUvVectors(Parser& parser, Uv* out, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        Vector v;
        if (!readVectors(parser, &v, 1))
            return false;
        out[i] = {v.x, v.y};
    }
    return true;
}

namespace {

// A triangle's corners (and normals), and the texture coordinates of its
// corners when `uv_vectors` follows them; the rest of its block is passed
// over.
bool readTriangle(Parser& parser, MeshBuilder& builder, bool smooth) {
    if (!expectSeparator(parser, '{', smooth ? "after 'smooth_triangle'" : "after 'triangle'"))
        return false;
    Vector vectors[6];
    if (!readVectors(parser, vectors, smooth ? 6 : 3))
        return false;
    Uv uvs[3];
    const bool textured = parser.peekToken().is(TokenKind::Keyword, "uv_vectors");
    if (textured) {
        parser.nextToken();
        if (!readUvVectors(parser, uvs, 3))
            return false;
    }
    builder.takeTriangle(vectors, smooth, textured ? uvs : nullptr);
    if (!parser.skipBlock(1, '{', '}')) {
        reportError("Missing '}'\n");
        return false;
    }
    return true;
}

// How the read of one block ended.
enum class BlockEnd { Closed, InputEnd, Fault };

// The triangles of one block, up to its closing brace (with -m, up to the
// end of the input); `depth` counts the braces open around them.
BlockEnd readTriangles(Parser& parser, MeshBuilder& builder, unsigned depth) {
    for (;;) {
        const Parser::Token& token = parser.nextToken();
        if (token.kind == TokenKind::End) {
            if (!settings.ignoreMeshKeyword) {
                reportError("Missing '}'\n");
                return BlockEnd::Fault;
            }
            if (builder.mesh().triangles.empty())
                return BlockEnd::InputEnd;
            builder.finish();
            return BlockEnd::InputEnd;
        }
        if (token.isSeparator('{')) {
            ++depth;
        } else if (token.isSeparator('}')) {
            if (depth == 0) {
                reportError("Error: Unmatched '}' found at line %u\n", parser.input().line);
                return BlockEnd::Fault;
            }
            if (--depth == 0 && !settings.ignoreMeshKeyword) {
                builder.finish();
                return BlockEnd::Closed;
            }
        } else if (token.is(TokenKind::Keyword, "triangle") || token.is(TokenKind::Keyword, "smooth_triangle")) {
            if (!readTriangle(parser, builder, token.text == "smooth_triangle"))
                return BlockEnd::Fault;
        }
    }
}

// The next mesh or mesh2 block (with -m, the whole input) into a new mesh.
BlockEnd readBlock(InputSource& source, MeshBuilder& builder) {
    builder.start();
    builder.reserve(estimatedTriangles(source));
    Parser parser(source, sceneSeparators(), meshKeywords());
    parser.skipStrings = true;
    parser.skipComments = true;
    if (settings.ignoreMeshKeyword)
        return readTriangles(parser, builder, 0);
    const Parser::Token& keyword = nextMeshKeyword(parser);
    if (keyword.kind == TokenKind::End)
        return BlockEnd::InputEnd;
    if (keyword.text == "mesh2") {
        if (!readMesh2Block(source, builder))
            return BlockEnd::Fault;
        builder.finish();
        return BlockEnd::Closed;
    }
    if (!expectSeparator(parser, '{', "after 'mesh'"))
        return BlockEnd::Fault;
    return readTriangles(parser, builder, 1);
}

} // namespace

bool readSceneMeshes(InputSource& source, ObjectList& objects) {
    MeshBuilder builder(objects);
    for (;;) {
        switch (readBlock(source, builder)) {
        case BlockEnd::Closed:
            continue;
        case BlockEnd::InputEnd:
            return true;
        case BlockEnd::Fault:
            return false;
        }
    }
}

} // namespace trevla
