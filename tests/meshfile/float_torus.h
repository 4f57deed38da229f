#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace trevla::testing {

// The benchmark's torus with every coordinate and normal rounded to float32,
// so that every format, text or binary, can carry it without loss.
struct FloatTorus {
    std::vector<float> points;          // x, y, z of each vertex
    std::vector<float> normals;         // one per vertex
    std::vector<std::uint32_t> indices; // three vertex numbers per triangle
};

inline FloatTorus floatTorus(unsigned rings, unsigned segments) {
    const double pi = 3.14159265358979323846;
    FloatTorus torus;
    for (unsigned i = 0; i < rings; ++i)
        for (unsigned j = 0; j < segments; ++j) {
            const double u = 2 * pi * i / rings, v = 2 * pi * j / segments, r = 3.0 + std::cos(v);
            for (double value : {r * std::cos(u), std::sin(v), r * std::sin(u)})
                torus.points.push_back(static_cast<float>(value));
            for (double value : {std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)})
                torus.normals.push_back(static_cast<float>(value));
        }
    auto at = [&](unsigned i, unsigned j) { return (i % rings) * segments + j % segments; };
    for (unsigned i = 0; i < rings; ++i)
        for (unsigned j = 0; j < segments; ++j)
            for (unsigned k : {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)})
                torus.indices.push_back(k);
    return torus;
}

// The shortest decimal text that reads back as the same double.
inline std::string shortestText(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Three values of a vertex, joined by separator.
inline std::string vertexText(const std::vector<float>& values, std::uint32_t vertex, const char* separator) {
    return shortestText(values[3 * vertex]) + separator + shortestText(values[3 * vertex + 1]) + separator +
           shortestText(values[3 * vertex + 2]);
}

// The torus as one POV-Ray mesh block, flat or smooth.
inline std::string torusScene(const FloatTorus& torus, bool smooth) {
    std::string out = "mesh {\n";
    for (std::size_t f = 0; f < torus.indices.size(); f += 3) {
        out += smooth ? " smooth_triangle {" : " triangle {";
        for (unsigned k = 0; k < 3; ++k) {
            out += "<" + vertexText(torus.points, torus.indices[f + k], ",") + ">";
            if (smooth)
                out += ",<" + vertexText(torus.normals, torus.indices[f + k], ",") + ">";
        }
        out += "}\n";
    }
    return out + "}\n";
}

} // namespace trevla::testing
