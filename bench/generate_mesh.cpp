// Writes a POV-Ray mesh of about N triangles on a torus, with shared
// vertices, as flat triangles or as smooth triangles with their normals.
// Usage: generate_mesh N [flat|smooth]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Vertex {
    double x, y, z;
};

const double pi = 3.14159265358979323846;

Vertex position(int i, int j, int ringCount, int segmentCount) {
    double u = 2 * pi * i / ringCount, v = 2 * pi * j / segmentCount;
    double r = 3.0 + std::cos(v);
    return {r * std::cos(u), std::sin(v), r * std::sin(u)};
}

Vertex normal(int i, int j, int ringCount, int segmentCount) {
    double u = 2 * pi * i / ringCount, v = 2 * pi * j / segmentCount;
    return {std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
}

void writeCorner(int i, int j, int rings, int segments, bool smooth) {
    Vertex p = position(i % rings, j % segments, rings, segments);
    std::printf("<%.9g,%.9g,%.9g>", p.x, p.y, p.z);
    if (smooth) {
        Vertex n = normal(i % rings, j % segments, rings, segments);
        std::printf(",<%.9g,%.9g,%.9g>", n.x, n.y, n.z);
    }
}

void writeTriangle(const int (&corners)[3][2], int rings, int segments, bool smooth) {
    std::printf(smooth ? "  smooth_triangle { " : "  triangle { ");
    for (int k = 0; k < 3; ++k) {
        if (k)
            std::printf(", ");
        writeCorner(corners[k][0], corners[k][1], rings, segments, smooth);
    }
    std::printf(" }\n");
}

} // namespace

int main(int argc, char** argv) {
    long target = argc > 1 ? std::atol(argv[1]) : 1000000;
    bool smooth = argc > 2 && std::strcmp(argv[2], "smooth") == 0;
    int rings = static_cast<int>(std::sqrt(target / 2.0));
    if (rings < 3)
        rings = 3;
    int segments = static_cast<int>(target / 2 / rings);
    if (segments < 3)
        segments = 3;
    std::printf("// %d triangles on a torus\nmesh {\n", 2 * rings * segments);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const int first[3][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}};
            const int second[3][2] = {{i, j}, {i + 1, j + 1}, {i, j + 1}};
            writeTriangle(first, rings, segments, smooth);
            writeTriangle(second, rings, segments, smooth);
        }
    std::printf("  texture { pigment { color rgb <0.8, 0.6, 0.2> } }\n}\n");
    return 0;
}
