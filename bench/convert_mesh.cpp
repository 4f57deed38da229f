// Rewrites a mesh written by generate_mesh (one `triangle` or
// `smooth_triangle` per line) in a format other converters read, so that
// every program of the benchmark gets the same mesh. Text formats copy each
// number's digits as they are; binary formats store them as 32-bit floats.
// Corners are shared by their exact text, as the POV-Ray mesh shares them.
// Usage: convert_mesh obj|stl|stla|glb <mesh.pov >mesh.ext
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// One vector as written in the text, and its value.
struct Vector {
    // The vector exactly as written between the angle brackets; share() merges corners by this
    // text, so "1,0,0" and "1.0,0,0" stay two vectors although their values are equal.
    std::string text;
    std::array<double, 3> value;
};

// Indices of one corner into Mesh::positions and Mesh::normals, counted from 0; writeObj adds 1
// for OBJ's numbering from 1.
struct Corner {
    int position;
    int normal; // -1 on flat triangles
};

// The mesh with its positions and normals shared by their text.
struct Mesh {
    // Each vector appears once, in order of first appearance, and its place in the list is the
    // index a Corner holds.
    std::vector<Vector> positions, normals;
    std::vector<std::array<Corner, 3>> triangles;
    bool smooth = false;
    // Map each vector's text to its place in positions or normals; share() keeps each map in step
    // with its list.
    std::unordered_map<std::string, int> positionIndex, normalIndex;
};

// Returns the index of the vector with this text, appending it on first sight; for the texts
// "1,0,0", "0,1,0", "1,0,0" it returns 0, 1, 0 and the list holds two vectors.
int share(const Vector& vector, std::vector<Vector>& list, std::unordered_map<std::string, int>& index) {
    // The index stored is list.size() before the push, which is the slot the push then fills.
    auto [found, added] = index.try_emplace(vector.text, static_cast<int>(list.size()));
    if (added)
        list.push_back(vector);
    return found->second;
}

// Reads the vectors `<x,y,z>` of one line, in order.
std::vector<Vector> vectorsOf(const std::string& line) {
    std::vector<Vector> vectors;
    for (size_t open = line.find('<'); open != std::string::npos; open = line.find('<', open + 1)) {
        size_t close = line.find('>', open);
        // The text between '<' and the next '>'.
        Vector vector{line.substr(open + 1, close - open - 1), {}};
        const char* cursor = vector.text.c_str();
        for (double& coordinate : vector.value) {
            char* end = nullptr;
            // strtod skips leading spaces itself, so "1.5, -2,3" gives 1.5, -2 and 3.
            coordinate = std::strtod(cursor, &end);
            // Stepping over one comma lets the next strtod start at the next number.
            cursor = *end == ',' ? end + 1 : end;
        }
        vectors.push_back(vector);
    }
    return vectors;
}

Mesh readMesh(std::istream& in) {
    Mesh mesh;
    std::string line;
    while (std::getline(in, line)) {
        // "smooth_triangle" contains "triangle", so it is tested first; lines holding neither
        // word, such as "mesh {", are skipped.
        bool smooth = line.find("smooth_triangle") != std::string::npos;
        if (!smooth && line.find("triangle") == std::string::npos)
            continue;
        std::vector<Vector> vectors = vectorsOf(line);
        // A smooth line holds position and normal pairs, six vectors with positions at 0, 2 and 4
        // and normals at 1, 3 and 5; a flat line holds three positions. A line with any other
        // count is skipped.
        int step = smooth ? 2 : 1;
        if (vectors.size() != static_cast<size_t>(3 * step))
            continue;
        std::array<Corner, 3> triangle{};
        for (int k = 0; k < 3; ++k) {
            triangle[k].position = share(vectors[k * step], mesh.positions, mesh.positionIndex);
            triangle[k].normal = smooth ? share(vectors[k * step + 1], mesh.normals, mesh.normalIndex) : -1;
        }
        mesh.smooth = mesh.smooth || smooth;
        mesh.triangles.push_back(triangle);
    }
    return mesh;
}

// Turns commas into spaces and leaves every digit as written: "1,0.5,-2" becomes "1 0.5 -2".
std::string spaced(const std::string& text) {
    std::string result = text;
    for (char& c : result)
        if (c == ',')
            c = ' ';
    return result;
}

// Writes OBJ: all positions as v, all normals as vn, then one f line per triangle; a smooth corner
// is written p//n, a position and a normal with no texture coordinate.
void writeObj(const Mesh& mesh) {
    for (const Vector& p : mesh.positions)
        std::printf("v %s\n", spaced(p.text).c_str());
    for (const Vector& n : mesh.normals)
        std::printf("vn %s\n", spaced(n.text).c_str());
    for (const auto& triangle : mesh.triangles) {
        std::printf("f");
        for (const Corner& c : triangle)
            if (c.normal < 0)
                std::printf(" %d", c.position + 1);
            else
                std::printf(" %d//%d", c.position + 1, c.normal + 1);
        std::printf("\n");
    }
}

// Unit normal from the cross product (b-a)×(c-a), so its direction follows the corner order. For
// a=(0,0,0), b=(1,0,0), c=(0,1,0): u=(1,0,0), v=(0,1,0), n=(0,0,1).
std::array<float, 3> faceNormal(const Mesh& mesh, const std::array<Corner, 3>& triangle) {
    const auto& a = mesh.positions[triangle[0].position].value;
    const auto& b = mesh.positions[triangle[1].position].value;
    const auto& c = mesh.positions[triangle[2].position].value;
    double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Collinear or repeated corners give a zero cross product; dividing by 1 keeps it (0,0,0)
    // rather than NaN.
    if (length == 0)
        length = 1;
    return {float(n[0] / length), float(n[1] / length), float(n[2] / length)};
}

// Writes ASCII STL, which has no vertex normals, so even a smooth triangle gets its computed face
// normal; vertex lines copy the position text.
void writeStlText(const Mesh& mesh) {
    std::printf("solid torus\n");
    for (const auto& triangle : mesh.triangles) {
        std::array<float, 3> n = faceNormal(mesh, triangle);
        // %.9g prints enough significant digits to restore the exact float.
        std::printf(" facet normal %.9g %.9g %.9g\n  outer loop\n", n[0], n[1], n[2]);
        for (const Corner& c : triangle)
            std::printf("   vertex %s\n", spaced(mesh.positions[c.position].text).c_str());
        std::printf("  endloop\n endfacet\n");
    }
    std::printf("endsolid torus\n");
}

// Appends the raw bytes of the value in the machine's own byte order.
template <typename T> void put(std::string& out, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

void putVector(std::string& out, const std::array<double, 3>& value) {
    for (double coordinate : value)
        put(out, static_cast<float>(coordinate));
}

// Writes binary STL: an 80-byte header, a uint32 triangle count, then 50 bytes per triangle
// (normal, three corners, a zero uint16). Two triangles give 80 + 4 + 100 = 184 bytes.
void writeStlBinary(const Mesh& mesh) {
    std::string out(80, ' ');
    // The literal is 22 characters, so the header keeps its 80 bytes.
    out.replace(0, 22, "torus from bench/     ");
    put(out, static_cast<uint32_t>(mesh.triangles.size()));
    for (const auto& triangle : mesh.triangles) {
        std::array<float, 3> n = faceNormal(mesh, triangle);
        for (float coordinate : n)
            put(out, coordinate);
        for (const Corner& c : triangle)
            putVector(out, mesh.positions[c.position].value);
        put(out, static_cast<uint16_t>(0));
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

// glTF vertices carry a position and a normal together, so a vertex is one
// pair of them; its number is where the pair first appears.
struct Vertices {
    // positions and normals run in parallel, one entry per vertex, and normals stays empty for
    // flat corners; indices holds three vertex numbers per triangle.
    std::vector<std::array<double, 3>> positions, normals;
    std::vector<uint32_t> indices;
};

Vertices verticesOf(const Mesh& mesh) {
    Vertices vertices;
    std::unordered_map<int64_t, uint32_t> number;
    for (const auto& triangle : mesh.triangles)
        for (const Corner& c : triangle) {
            // The position fills the high 32 bits and the normal, taken as unsigned, the low 32;
            // -1 becomes 0xFFFFFFFF, so flat corners share by position alone, while one position
            // with two normals makes two vertices.
            int64_t key = int64_t(c.position) << 32 | uint32_t(c.normal);
            auto [found, added] = number.try_emplace(key, uint32_t(vertices.positions.size()));
            if (added) {
                vertices.positions.push_back(mesh.positions[c.position].value);
                if (c.normal >= 0)
                    vertices.normals.push_back(mesh.normals[c.normal].value);
            }
            vertices.indices.push_back(found->second);
        }
    return vertices;
}

// Bounds per axis of the float values as stored in the buffer, for the min and max of the POSITION
// accessor, returned as JSON array text.
std::string bounds(const std::vector<std::array<double, 3>>& points, bool lowest) {
    std::array<float, 3> limit{};
    for (int axis = 0; axis < 3; ++axis) {
        limit[axis] = float(points[0][axis]);
        for (const auto& p : points)
            limit[axis] = lowest ? std::fmin(limit[axis], float(p[axis])) : std::fmax(limit[axis], float(p[axis]));
    }
    char text[100];
    std::snprintf(text, sizeof text, "[%.9g,%.9g,%.9g]", limit[0], limit[1], limit[2]);
    return text;
}

// Builds the glTF JSON for one buffer: uint32 indices (5125) at offset 0, float positions (5126)
// right after them, then normals if there are any. Two triangles on four vertices give indexBytes
// 24 and vectorBytes 48, with normals at offset 72.
std::string glbJson(const Vertices& v, size_t binarySize) {
    size_t count = v.positions.size(), vectorBytes = 12 * count, indexBytes = 4 * v.indices.size();
    bool smooth = !v.normals.empty();
    std::string json = "{\"asset\":{\"version\":\"2.0\",\"generator\":\"trevla bench\"},\"scene\":0,"
                       "\"scenes\":[{\"nodes\":[0]}],\"nodes\":[{\"mesh\":0}],"
                       "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":1";
    json += smooth ? ",\"NORMAL\":2}" : "}";
    // byteLength is the binary size before putChunk pads it.
    json += ",\"indices\":0,\"mode\":4}]}],\"buffers\":[{\"byteLength\":" + std::to_string(binarySize) + "}],";
    json += "\"bufferViews\":[{\"buffer\":0,\"byteOffset\":0,\"byteLength\":" + std::to_string(indexBytes) +
            ",\"target\":34963},{\"buffer\":0,\"byteOffset\":" + std::to_string(indexBytes) +
            ",\"byteLength\":" + std::to_string(vectorBytes) + ",\"target\":34962}";
    if (smooth)
        json += ",{\"buffer\":0,\"byteOffset\":" + std::to_string(indexBytes + vectorBytes) +
                ",\"byteLength\":" + std::to_string(vectorBytes) + ",\"target\":34962}";
    json += "],\"accessors\":[{\"bufferView\":0,\"componentType\":5125,\"count\":" + std::to_string(v.indices.size()) +
            ",\"type\":\"SCALAR\"},{\"bufferView\":1,\"componentType\":5126,\"count\":" + std::to_string(count) +
            ",\"type\":\"VEC3\",\"min\":" + bounds(v.positions, true) + ",\"max\":" + bounds(v.positions, false) + "}";
    if (smooth)
        json += ",{\"bufferView\":2,\"componentType\":5126,\"count\":" + std::to_string(count) + ",\"type\":\"VEC3\"}";
    return json + "]}";
}

// Pads the chunk to a multiple of 4 bytes, then appends its length, its 4-byte type and its data;
// a 1001-byte JSON gets 3 spaces and becomes 1004. The chunk is taken by value, so the caller's
// string is not padded.
void putChunk(std::string& out, std::string chunk, const char* type, char padding) {
    while (chunk.size() % 4)
        chunk += padding;
    put(out, static_cast<uint32_t>(chunk.size()));
    out.append(type, 4);
    out += chunk;
}

// The binary is built first because the JSON records its size.
void writeGlb(const Mesh& mesh) {
    Vertices v = verticesOf(mesh);
    std::string binary;
    for (uint32_t index : v.indices)
        put(binary, index);
    for (const auto& p : v.positions)
        putVector(binary, p);
    for (const auto& n : v.normals)
        putVector(binary, n);
    std::string chunks;
    putChunk(chunks, glbJson(v, binary.size()), "JSON", ' ');
    // append(type, 4) copies the literal's embedded zero as the fourth type byte.
    putChunk(chunks, binary, "BIN\0", '\0');
    std::string out = "glTF";
    put(out, static_cast<uint32_t>(2));
    // The total length counts the 12-byte header (magic, version, length) plus both chunks.
    put(out, static_cast<uint32_t>(12 + chunks.size()));
    out += chunks;
    std::fwrite(out.data(), 1, out.size(), stdout);
}

} // namespace

// The format is checked before any input is read, so a bad argument costs no parse.
int main(int argc, char** argv) {
    std::string format = argc > 1 ? argv[1] : "";
    if (format != "obj" && format != "stl" && format != "stla" && format != "glb") {
        std::fprintf(stderr, "Usage: convert_mesh obj|stl|stla|glb <mesh.pov >mesh.ext\n");
        return 1;
    }
    std::ios::sync_with_stdio(false);
    Mesh mesh = readMesh(std::cin);
    if (format == "obj")
        writeObj(mesh);
    else if (format == "stl")
        writeStlBinary(mesh);
    else if (format == "stla")
        writeStlText(mesh);
    else
        writeGlb(mesh);
    return 0;
}
