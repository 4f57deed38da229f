// Writes a POV-Ray mesh of about N triangles on a torus, with shared
// vertices, as flat triangles or as smooth triangles with their normals.
// The kind "crowded" is the hardest case for -o instead: a grid of smooth
// triangles whose corner points all point one way and whose normals all
// point a little more than the tolerance away from them.
// Usage: generate_mesh N [flat|smooth|crowded]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Vertex {
    double x, y, z;
};

const double pi = 3.14159265358979323846;

enum class Kind { flat, smooth, crowded };

Vertex position(int i, int j, int ringCount, int segmentCount) {
    double u = 2 * pi * i / ringCount, v = 2 * pi * j / segmentCount;
    double r = 3.0 + std::cos(v);
    return {r * std::cos(u), std::sin(v), r * std::sin(u)};
}

Vertex normal(int i, int j, int ringCount, int segmentCount) {
    double u = 2 * pi * i / ringCount, v = 2 * pi * j / segmentCount;
    return {std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
}

// Corner directions stay within 0.0003 of (0, 0, 10) once scaled to length
// 10; every corner of every triangle gets a normal of its own, between
// 0.0015 and 0.0018 off in x: close enough to share a neighbourhood with
// the corners, never within the default tolerance of 0.001 of them.
Vertex crowdedPosition(int i, int j, int ringCount, int segmentCount) {
    return {0.00003 * i / ringCount, 0.00003 * j / segmentCount, 1};
}

Vertex crowdedNormal(long serial, long normalCount) {
    return {0.00015 + 0.00003 * (serial % 1024) / 1024, 0.00003 * (serial / 1024) / (normalCount / 1024 + 1), 1};
}

struct Grid {
    int rings, segments;
    Kind kind;
};

void writeCorner(int i, int j, const Grid& grid, long serial) {
    i %= grid.rings, j %= grid.segments;
    bool crowded = grid.kind == Kind::crowded;
    Vertex p = crowded ? crowdedPosition(i, j, grid.rings, grid.segments) : position(i, j, grid.rings, grid.segments);
    std::printf("<%.9g,%.9g,%.9g>", p.x, p.y, p.z);
    if (grid.kind != Kind::flat) {
        Vertex n =
            crowded ? crowdedNormal(serial, 6L * grid.rings * grid.segments) : normal(i, j, grid.rings, grid.segments);
        std::printf(",<%.9g,%.9g,%.9g>", n.x, n.y, n.z);
    }
}

// Writes triangle number `serial`.
void writeTriangle(const int (&corners)[3][2], const Grid& grid, long serial) {
    std::printf(grid.kind == Kind::flat ? "  triangle { " : "  smooth_triangle { ");
    for (int k = 0; k < 3; ++k) {
        if (k)
            std::printf(", ");
        writeCorner(corners[k][0], corners[k][1], grid, 3 * serial + k);
    }
    std::printf(" }\n");
}

Kind kindNamed(const char* name) {
    if (std::strcmp(name, "smooth") == 0)
        return Kind::smooth;
    return std::strcmp(name, "crowded") == 0 ? Kind::crowded : Kind::flat;
}

} // namespace

int main(int argc, char** argv) {
    long target = argc > 1 ? std::atol(argv[1]) : 1000000;
    Kind kind = argc > 2 ? kindNamed(argv[2]) : Kind::flat;
    int rings = static_cast<int>(std::sqrt(target / 2.0));
    if (rings < 3)
        rings = 3;
    int segments = static_cast<int>(target / 2 / rings);
    if (segments < 3)
        segments = 3;
    std::printf("// %d triangles %s\nmesh {\n", 2 * rings * segments,
                kind == Kind::crowded ? "crowded into one direction" : "on a torus");
    Grid grid{rings, segments, kind};
    long serial = 0;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const int first[3][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}};
            const int second[3][2] = {{i, j}, {i + 1, j + 1}, {i, j + 1}};
            writeTriangle(first, grid, serial++);
            writeTriangle(second, grid, serial++);
        }
    std::printf("  texture { pigment { color rgb <0.8, 0.6, 0.2> } }\n}\n");
    return 0;
}
