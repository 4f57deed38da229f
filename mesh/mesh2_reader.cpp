#include "mesh/mesh2_reader.h"

#include "core/messages.h"
#include "mesh/scene_reader.h"
#include "parse/parser.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace trevla {
namespace {

const std::vector<std::string>& mesh2Keywords() {
    static const std::vector<std::string> list{"vertex_vectors", "normal_vectors", "uv_vectors", "texture_list",
                                               "face_indices",   "normal_indices", "uv_indices", "texture"};
    return list;
}

using Face = std::array<std::uint32_t, 3>;

constexpr std::uint32_t noTexture = PointGroup::noPoint;

// Reads the body of one mesh2 block written in literal form: the lists in
// the order POV-Ray takes them (vertex_vectors; normal_vectors, uv_vectors,
// texture_list; face_indices; normal_indices, uv_indices), then passes over
// everything else up to the closing brace. Every error is reported with its
// line and ends the read.
class Mesh2Reader {
  public:
    explicit Mesh2Reader(InputSource& source) : source_(source), parser_(source, sceneSeparators(), mesh2Keywords()) {
        parser_.skipStrings = true;
        parser_.skipComments = true;
    }

    // Reads the block after its keyword and hands every face to the builder.
    bool read(MeshBuilder& builder) {
        if (!expectSeparator(parser_, '{', "after 'mesh2'") || !readLists() || !checkNormalIndices() ||
            !checkUvIndices())
            return false;
        takeFaces(builder);
        return skipRest();
    }

  private:
    bool readLists() {
        if (!expectSection("vertex_vectors") || !readVectorList(vertices_))
            return false;
        for (;;) {
            if (takeSection("normal_vectors")) {
                if (!readVectorList(normals_))
                    return false;
            } else if (takeSection("uv_vectors")) {
                if (!readUvList())
                    return false;
            } else if (takeSection("texture_list")) {
                if (!readTextureList())
                    return false;
            } else {
                break;
            }
        }
        if (!expectSection("face_indices") || !readFaceList())
            return false;
        for (;;) {
            if (takeSection("normal_indices")) {
                if (!readNormalIndices())
                    return false;
            } else if (takeSection("uv_indices")) {
                if (!readUvIndices())
                    return false;
            } else {
                return true;
            }
        }
    }

    // Takes the keyword `name` when it comes next.
    bool takeSection(const char* name) {
        if (!parser_.peekToken().is(TokenKind::Keyword, name))
            return false;
        section_ = name;
        parser_.nextToken();
        return true;
    }

    bool expectSection(const char* name) {
        if (takeSection(name))
            return true;
        reportLineError(source_.line, "'%s' expected %s\n", name, "in 'mesh2'");
        return false;
    }

    // "{" and the count of the current list, with its optional comma.
    bool readCount(std::uint32_t& count) {
        const std::string context = "after '" + section_ + "'";
        if (!expectSeparator(parser_, '{', context.c_str()))
            return false;
        const Parser::Token& token = parser_.nextToken();
        double value = -1.0;
        if (token.kind != TokenKind::Number || !numberValue(token.text, value) || value < 0.0 ||
            value != std::floor(value) || value > std::numeric_limits<std::uint32_t>::max()) {
            reportLineError(source_.line, "the count of %s must be a non-negative integer\n", section_);
            return false;
        }
        count = static_cast<std::uint32_t>(value);
        takeComma();
        return true;
    }

    void takeComma() {
        if (parser_.peekToken().isSeparator(','))
            parser_.nextToken();
    }

    // True when entry `read` of `count` may follow; reports a list that
    // closes early.
    bool entryFollows(std::uint32_t read, std::uint32_t count) {
        if (!parser_.peekToken().isSeparator('}'))
            return true;
        reportLineError(source_.line, "%s with %u entries, %u expected\n", section_, read, count);
        return false;
    }

    // The "}" after the last entry; reports a list with more entries.
    bool closeList(std::uint32_t count) {
        if (parser_.peekToken().isSeparator('<')) {
            reportLineError(source_.line, "%s with more than %u entries\n", section_, count);
            return false;
        }
        const std::string context = "after the entries of '" + section_ + "'";
        return expectSeparator(parser_, '}', context.c_str());
    }

    bool readVectorList(std::vector<Vector>& list) {
        std::uint32_t count = 0;
        if (!readCount(count))
            return false;
        list.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            Vector v;
            if (!entryFollows(i, count) || !readVectors(parser_, &v, 1))
                return false;
            list.push_back(v);
        }
        return closeList(count);
    }

    bool readUvList() {
        std::uint32_t count = 0;
        if (!readCount(count))
            return false;
        uvs_.clear();
        for (std::uint32_t i = 0; i < count; ++i)
            if (!entryFollows(i, count) || !readUvVectors(parser_, &uvs_.emplace_back(), 1))
                return false;
        return closeList(count);
    }

    // The textures, each kept as the text that stands for it.
    bool readTextureList() {
        std::uint32_t count = 0;
        if (!readCount(count))
            return false;
        textures_.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!entryFollows(i, count) || !readTexture(textures_.emplace_back()))
                return false;
            takeComma();
        }
        return closeList(count);
    }

    // "texture { … }", copied character by character up to its closing
    // brace.
    bool readTexture(std::string& text) {
        if (!parser_.nextToken().is(TokenKind::Keyword, "texture")) {
            reportLineError(source_.line, "'texture' expected in texture_list\n");
            return false;
        }
        if (!expectSeparator(parser_, '{', "after 'texture'"))
            return false;
        text = "texture {";
        parser_.recording = &text;
        const bool closed = parser_.skipBlock(1, '{', '}');
        parser_.recording = nullptr;
        if (!closed)
            reportError("Missing '}'\n");
        return closed;
    }

    // One "<a,b,c>" of indices into a list of `size` entries, with its
    // optional comma.
    bool readIndices(Face& face, std::size_t size, const char* list) {
        if (!expectSeparator(parser_, '<', ""))
            return false;
        Vector v;
        if (!parser_.readVector(v, false)) {
            reportError("Invalid vector at line %u\n", source_.line);
            return false;
        }
        const double values[3] = {v.x, v.y, v.z};
        for (unsigned k = 0; k < 3; ++k) {
            if (values[k] < 0.0 || values[k] != std::floor(values[k]) || values[k] >= static_cast<double>(size)) {
                reportLineError(source_.line, "index %g outside the %u entries of %s\n", values[k],
                                static_cast<std::uint64_t>(size), list);
                return false;
            }
            face[k] = static_cast<std::uint32_t>(values[k]);
        }
        if (!expectSeparator(parser_, '>', ""))
            return false;
        takeComma();
        return true;
    }

    // Faces, each followed by no, one or three texture indices.
    bool readFaceList() {
        std::uint32_t count = 0;
        if (!readCount(count))
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            Face face;
            if (!entryFollows(i, count) || !readIndices(face, vertices_.size(), "vertex_vectors") ||
                !readTextureIndices())
                return false;
            faces_.push_back(face);
        }
        return closeList(count);
    }

    // The texture indices after a face: none, one for the face, or one for
    // each corner. Without a texture_list they are passed over.
    bool readTextureIndices() {
        Face indices{noTexture, noTexture, noTexture};
        unsigned read = 0;
        for (; read < 3 && parser_.peekToken().kind == TokenKind::Number; ++read) {
            double value = -1.0;
            const bool number = numberValue(parser_.nextToken().text, value);
            if (!textures_.empty() && !(number && value >= 0.0 && value == std::floor(value) &&
                                        value < static_cast<double>(textures_.size()))) {
                reportLineError(source_.line, "texture index %g outside the %u entries of texture_list\n", value,
                                static_cast<std::uint64_t>(textures_.size()));
                return false;
            }
            indices[read] = static_cast<std::uint32_t>(value);
            takeComma();
        }
        if (read == 2 && !textures_.empty()) {
            reportLineError(source_.line, "a face takes one texture index or three, not two\n");
            return false;
        }
        if (read == 1)
            indices[1] = indices[2] = indices[0];
        if (!textures_.empty())
            faceTextures_.push_back(indices);
        return true;
    }

    // normal_indices or uv_indices: one entry per face, into `size` entries
    // of `list`.
    bool readIndexList(std::vector<Face>& out, std::size_t size, const char* list) {
        std::uint32_t count = 0;
        if (!readCount(count))
            return false;
        if (count != faces_.size()) {
            reportLineError(source_.line, "%s with %u entries, face_indices with %u\n", section_, count,
                            static_cast<std::uint64_t>(faces_.size()));
            return false;
        }
        out.clear();
        for (std::uint32_t i = 0; i < count; ++i) {
            Face face;
            if (!entryFollows(i, count) || !readIndices(face, size, list))
                return false;
            out.push_back(face);
        }
        return closeList(count);
    }

    bool readNormalIndices() {
        hasNormalIndices_ = true;
        return readIndexList(normalFaces_, normals_.size(), "normal_vectors");
    }

    bool readUvIndices() {
        hasUvIndices_ = true;
        return readIndexList(uvFaces_, uvs_.size(), "uv_vectors");
    }

    // Without normal_indices the face indices index the normals too, which
    // needs one normal per vertex.
    bool checkNormalIndices() {
        if (normals_.empty() || hasNormalIndices_ || normals_.size() == vertices_.size())
            return true;
        reportLineError(source_.line, "Missing normal_indices section in mesh2\n");
        return false;
    }

    // Without uv_indices the face indices index the texture coordinates
    // too, as POV-Ray reads them, which needs an entry for each of them.
    bool checkUvIndices() {
        if (uvs_.empty() || hasUvIndices_)
            return true;
        for (const Face& face : faces_)
            for (std::uint32_t index : face)
                if (index >= uvs_.size()) {
                    reportLineError(source_.line, "index %u outside the %u entries of uv_vectors, and no uv_indices\n",
                                    index, static_cast<std::uint64_t>(uvs_.size()));
                    return false;
                }
        return true;
    }

    // Each texture becomes a material of the mesh, named after its place
    // in the list.
    std::vector<std::uint32_t> takeTextures(MeshBuilder& builder) {
        std::vector<std::uint32_t> numbers;
        for (std::size_t i = 0; i < textures_.size(); ++i) {
            Material material;
            material.name = "texture_" + std::to_string(i + 1);
            material.text = std::move(textures_[i]);
            numbers.push_back(builder.addMaterial(std::move(material)));
        }
        return numbers;
    }

    void takeFaces(MeshBuilder& builder) {
        const std::vector<std::uint32_t> materials = takeTextures(builder);
        const std::vector<Face>& normalFaces = hasNormalIndices_ ? normalFaces_ : faces_;
        const std::vector<Face>& uvFaces = hasUvIndices_ ? uvFaces_ : faces_;
        const bool smooth = !normals_.empty();
        const bool textured = !uvs_.empty();
        const unsigned step = smooth ? 2 : 1;
        for (std::size_t i = 0; i < faces_.size(); ++i) {
            Vector vectors[6];
            Uv uvs[3];
            std::uint32_t corners[3];
            for (unsigned k = 0; k < 3; ++k) {
                vectors[k * step] = vertices_[faces_[i][k]];
                if (smooth)
                    vectors[k * step + 1] = normals_[normalFaces[i][k]];
                if (textured)
                    uvs[k] = uvs_[uvFaces[i][k]];
                if (!materials.empty())
                    corners[k] = faceTextures_[i][k] == noTexture ? noTexture : materials[faceTextures_[i][k]];
            }
            builder.takeTriangle(vectors, smooth, textured ? uvs : nullptr, materials.empty() ? nullptr : corners);
        }
    }

    // inside_vector, textures, transformations and other modifiers, up to
    // the brace that closes the block.
    bool skipRest() {
        for (unsigned depth = 1; depth != 0;) {
            const Parser::Token& token = parser_.nextToken();
            if (token.kind == TokenKind::End) {
                reportError("Missing '}'\n");
                return false;
            }
            if (token.isSeparator('{'))
                ++depth;
            else if (token.isSeparator('}'))
                --depth;
        }
        return true;
    }

    InputSource& source_;
    Parser parser_;
    std::string section_;
    std::vector<Vector> vertices_;
    std::vector<Vector> normals_;
    std::vector<Face> faces_;
    std::vector<Face> normalFaces_;
    std::vector<Uv> uvs_;
    std::vector<Face> uvFaces_;
    // The textures of texture_list, as text, and each face's texture indices
    // (noTexture for none) when there are any.
    std::vector<std::string> textures_;
    std::vector<Face> faceTextures_;
    bool hasNormalIndices_ = false;
    bool hasUvIndices_ = false;
};

} // namespace

bool readMesh2Block(InputSource& source, MeshBuilder& builder) {
    return Mesh2Reader(source).read(builder);
}

} // namespace trevla
