#pragma once

// Builds small glTF files in memory for the reader's tests: one binary
// buffer, the buffer views and accessors over it, and the JSON around them,
// written as .gltf (the buffer as a data: URI or a file name) or as .glb.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace trevla::testing {

struct GltfView {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::size_t stride = 0;
};

struct GltfAccessor {
    int view = 0;
    std::size_t offset = 0;
    int componentType = 5126;
    std::size_t count = 0;
    std::string type = "VEC3";
    std::string extra; // more members, written as given
};

inline std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            group |= static_cast<unsigned char>(bytes[i + 2]);
        const std::size_t present = std::min<std::size_t>(3, bytes.size() - i);
        for (unsigned k = 0; k < 4; ++k)
            text += k <= present ? digits[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return text;
}

inline void appendLittleEndian(std::string& out, std::uint32_t value, unsigned size) {
    for (unsigned k = 0; k < size; ++k)
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

// A primitive's JSON: POSITION, and NORMAL, indices, TEXCOORD_0 and material
// when not -1.
inline std::string gltfPrimitive(int position, int normal = -1, int indices = -1, int mode = 4, int texcoord = -1,
                                 int material = -1) {
    std::string text = "{\"attributes\":{\"POSITION\":" + std::to_string(position);
    if (normal != -1)
        text += ",\"NORMAL\":" + std::to_string(normal);
    if (texcoord != -1)
        text += ",\"TEXCOORD_0\":" + std::to_string(texcoord);
    text += "}";
    if (indices != -1)
        text += ",\"indices\":" + std::to_string(indices);
    if (material != -1)
        text += ",\"material\":" + std::to_string(material);
    return text + ",\"mode\":" + std::to_string(mode) + "}";
}

class GltfFixture {
  public:
    std::string bin;
    std::vector<GltfView> views;
    std::vector<GltfAccessor> accessors;
    std::vector<std::string> meshes; // each the JSON of its primitives, without brackets
    std::vector<std::string> nodes;  // each the members of its node object
    std::string scenes;              // the "scenes" array's content; no scenes when empty
    std::string extra;               // more top-level members, each followed by a comma

    // Float VEC3 values (a multiple of 3) on a view of their own; with a
    // stride, each element is followed by filler bytes up to it.
    int addVectors(const std::vector<float>& values, std::size_t stride = 0, unsigned char filler = 0xFF) {
        const std::size_t start = beginView();
        for (std::size_t i = 0; i < values.size(); i += 3) {
            const std::size_t element = bin.size();
            for (unsigned k = 0; k < 3; ++k) {
                std::uint32_t bits;
                std::memcpy(&bits, &values[i + k], 4);
                appendLittleEndian(bin, bits, 4);
            }
            if (stride != 0)
                bin.append(element + stride - bin.size(), static_cast<char>(filler));
        }
        return addAccessor(start, stride, 5126, values.size() / 3, "VEC3");
    }

    // VEC2 texture coordinates on a view of their own: floats (size 4), or
    // normalized unsigned integers of `size` 1 or 2 bytes given as such.
    int addTexCoords(const std::vector<float>& values, unsigned size = 4) {
        const std::size_t start = beginView();
        for (float v : values) {
            std::uint32_t bits = static_cast<std::uint32_t>(v);
            if (size == 4)
                std::memcpy(&bits, &v, 4);
            appendLittleEndian(bin, bits, size);
        }
        const int type = size == 1 ? 5121 : size == 2 ? 5123 : 5126;
        const int index = addAccessor(start, 0, type, values.size() / 2, "VEC2");
        if (size != 4)
            accessors.back().extra = ",\"normalized\":true";
        return index;
    }

    // Indices of 1, 2 or 4 bytes on a view of their own.
    int addIndices(const std::vector<std::uint32_t>& values, unsigned size) {
        const std::size_t start = beginView();
        for (std::uint32_t v : values)
            appendLittleEndian(bin, v, size);
        const int type = size == 1 ? 5121 : size == 2 ? 5123 : 5125;
        return addAccessor(start, 0, type, values.size(), "SCALAR");
    }

    // The fixture with one mesh of one primitive and a scene of one node
    // holding it with the given node members.
    void placeOneMesh(const std::string& primitive, const std::string& nodeMembers = "") {
        meshes.push_back(primitive);
        nodes.push_back(nodeMembers.empty() ? "\"mesh\":0" : "\"mesh\":0," + nodeMembers);
        scenes = "{\"nodes\":[0]}";
    }

    std::string json(const std::string& bufferUri) const {
        std::ostringstream out;
        out << "{\"asset\":{\"version\":\"2.0\"}," << extra;
        out << "\"buffers\":[{\"byteLength\":" << bin.size();
        if (!bufferUri.empty())
            out << ",\"uri\":\"" << bufferUri << "\"";
        out << "}],\"bufferViews\":[";
        for (std::size_t i = 0; i < views.size(); ++i) {
            out << (i ? "," : "") << "{\"buffer\":0,\"byteOffset\":" << views[i].offset
                << ",\"byteLength\":" << views[i].length;
            if (views[i].stride != 0)
                out << ",\"byteStride\":" << views[i].stride;
            out << "}";
        }
        out << "],\"accessors\":[";
        for (std::size_t i = 0; i < accessors.size(); ++i) {
            const GltfAccessor& a = accessors[i];
            out << (i ? "," : "") << "{\"bufferView\":" << a.view << ",\"byteOffset\":" << a.offset
                << ",\"componentType\":" << a.componentType << ",\"count\":" << a.count << ",\"type\":\"" << a.type
                << "\"" << a.extra << "}";
        }
        out << "],\"meshes\":[";
        for (std::size_t i = 0; i < meshes.size(); ++i)
            out << (i ? "," : "") << "{\"primitives\":[" << meshes[i] << "]}";
        out << "],\"nodes\":[";
        for (std::size_t i = 0; i < nodes.size(); ++i)
            out << (i ? "," : "") << "{" << nodes[i] << "}";
        out << "]";
        if (!scenes.empty())
            out << ",\"scenes\":[" << scenes << "]";
        out << "}";
        return out.str();
    }

    // .gltf text with the buffer inside as a data: URI.
    std::string gltf() const { return json("data:application/octet-stream;base64," + base64(bin)); }

    // .glb bytes: the header, the JSON chunk and the BIN chunk.
    std::string glb() const {
        std::string text = json("");
        text.append((4 - text.size() % 4) % 4, ' ');
        std::string data = bin;
        data.append((4 - data.size() % 4) % 4, '\0');
        std::string out = "glTF";
        appendLittleEndian(out, 2, 4);
        appendLittleEndian(out, static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + data.size()), 4);
        appendLittleEndian(out, static_cast<std::uint32_t>(text.size()), 4);
        out += "JSON" + text;
        appendLittleEndian(out, static_cast<std::uint32_t>(data.size()), 4);
        out += std::string("BIN\0", 4) + data;
        return out;
    }

  private:
    std::size_t beginView() {
        bin.append((4 - bin.size() % 4) % 4, '\0');
        return bin.size();
    }

    int addAccessor(std::size_t start, std::size_t stride, int componentType, std::size_t count, const char* type) {
        views.push_back(GltfView{start, bin.size() - start, stride});
        accessors.push_back(GltfAccessor{static_cast<int>(views.size()) - 1, 0, componentType, count, type, ""});
        return static_cast<int>(accessors.size()) - 1;
    }
};

} // namespace trevla::testing
