/*
 * Builds one torus in memory, writes it as POV-Ray mesh text, OBJ, PLY in three encodings, OFF and
 * two STL forms, and runs the converter on each written file. The POV-Ray text run sets the
 * expected output and message lines, once flat and once smooth, and every other format must match
 * it exactly. STL joins only the flat pass, since its writers below emit only zero facet normals.
 * A second test converts an example OBJ file with -p2, wraps the result in a scene and calls an
 * installed povray, checking its exit status and that an image appears.
 */
#include "mesh_file_cases.h"

#include <charconv>
#include <cmath>
#include <fstream>

namespace trevla {
namespace {

using testing::bytesOf;
using testing::float32Of;

// A small torus whose coordinates and normals are exact in float32, so that
// every format, text or binary, can carry them without loss.
struct Torus {
    std::vector<float> points;   // x, y, z of each vertex
    std::vector<float> normals;  // one per vertex
    std::vector<unsigned> faces; // three vertex numbers per triangle
};

// Vertex (i, j) gets number i * segments + j, on a torus of radius 3 about the y axis with a tube
// of radius 1; each normal is the unit vector from the tube's centre line. With 12 rings and 8
// segments this gives 96 vertices and 192 triangles.
Torus makeTorus(unsigned rings, unsigned segments) {
    const double pi = 3.14159265358979323846;
    Torus torus;
    for (unsigned i = 0; i < rings; ++i)
        for (unsigned j = 0; j < segments; ++j) {
            double u = 2 * pi * i / rings, v = 2 * pi * j / segments;
            double r = 3.0 + std::cos(v);
            for (double c : {r * std::cos(u), std::sin(v), r * std::sin(u)})
                torus.points.push_back(static_cast<float>(c));
            for (double c : {std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)})
                torus.normals.push_back(static_cast<float>(c));
        }
    // Both indices wrap, so the last ring and segment join the first: with 12 rings and 8
    // segments, at(12, 8) is 0.
    auto at = [&](unsigned i, unsigned j) { return (i % rings) * segments + j % segments; };
    // Each grid cell becomes two triangles that share the diagonal from at(i, j) to at(i + 1, j +
    // 1).
    for (unsigned i = 0; i < rings; ++i)
        for (unsigned j = 0; j < segments; ++j)
            for (unsigned k : {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)})
                torus.faces.push_back(k);
    return torus;
}

// The shortest decimal text that reads back as the same double.
std::string text(double value) {
    char buffer[32];
    // Without a format argument, to_chars writes the shortest text that reads back to the same
    // double. A float passed in is widened first, so the text reads back to the same float32. The
    // returned ptr marks where the text ends.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Values are packed three per vertex, so vertex v uses entries 3v, 3v + 1 and 3v + 2.
std::string triple(const std::vector<float>& values, unsigned vertex, const char* separator) {
    return text(values[3 * vertex]) + separator + text(values[3 * vertex + 1]) + separator +
           text(values[3 * vertex + 2]);
}

std::string asPov(const Torus& t, bool smooth) {
    std::string out = "mesh {\n";
    for (std::size_t f = 0; f < t.faces.size(); f += 3) {
        // A smooth_triangle pairs each corner with that vertex's normal; a plain triangle lists
        // only the three corners.
        out += smooth ? " smooth_triangle {" : " triangle {";
        for (unsigned k = 0; k < 3; ++k) {
            out += "<" + triple(t.points, t.faces[f + k], ",") + ">";
            if (smooth)
                out += ",<" + triple(t.normals, t.faces[f + k], ",") + ">";
        }
        out += "}\n";
    }
    return out + "}\n";
}

std::string asObj(const Torus& t, bool smooth) {
    std::string out = "# torus\no torus\n";
    for (unsigned v = 0; v < t.points.size() / 3; ++v)
        out += "v " + triple(t.points, v, " ") + "\nvn " + triple(t.normals, v, " ") + "\n";
    for (std::size_t f = 0; f < t.faces.size(); f += 3) {
        out += "f";
        for (unsigned k = 0; k < 3; ++k) {
            // OBJ numbers vertices from 1, so vertex 0 is written as 1. Each vn line is written
            // right after its v line, so "//" with the same number picks that vertex's own normal.
            std::string index = std::to_string(t.faces[f + k] + 1);
            out += " " + index + (smooth ? "//" + index : "");
        }
        out += "\n";
    }
    return out;
}

std::string asAsciiStl(const Torus& t) {
    std::string out = "solid torus\n";
    for (std::size_t f = 0; f < t.faces.size(); f += 3) {
        // Every facet gets a zero normal, which is why STL is compared only against the flat
        // POV-Ray result.
        out += "facet normal 0 0 0\nouter loop\n";
        for (unsigned k = 0; k < 3; ++k)
            out += "vertex " + triple(t.points, t.faces[f + k], " ") + "\n";
        out += "endloop\nendfacet\n";
    }
    return out + "endsolid torus\n";
}

std::string asBinaryStl(const Torus& t) {
    // The header is 19 characters plus 61 spaces, 80 bytes in all, followed by the triangle count
    // in 4 bytes (192 for the test torus).
    std::string out = "solid torus, binary" + std::string(61, ' ') + bytesOf(t.faces.size() / 3, 4);
    for (std::size_t f = 0; f < t.faces.size(); f += 3) {
        // Each facet is 12 zero bytes for its normal, nine float32 coordinates and a 2-byte zero
        // attribute, 50 bytes in all.
        out += std::string(12, '\0');
        for (unsigned k = 0; k < 3; ++k)
            for (unsigned c = 0; c < 3; ++c)
                out += float32Of(t.points[3 * t.faces[f + k] + c]);
        out += bytesOf(0, 2);
    }
    return out;
}

std::string asPly(const Torus& t, bool smooth, const std::string& format) {
    // Any format word other than "ascii" is written binary; big-endian byte order is used only for
    // "binary_big_endian".
    const bool binary = format != "ascii";
    const bool big = format == "binary_big_endian";
    std::string out = "ply\nformat " + format + " 1.0\nelement vertex " + std::to_string(t.points.size() / 3) +
                      "\nproperty float x\nproperty float y\nproperty float z\n" +
                      (smooth ? "property float nx\nproperty float ny\nproperty float nz\n" : "") + "element face " +
                      std::to_string(t.faces.size() / 3) + "\nproperty list uchar uint vertex_indices\nend_header\n";
    for (unsigned v = 0; v < t.points.size() / 3; ++v) {
        for (unsigned c = 0; c < (smooth ? 6u : 3u); ++c) {
            float value = c < 3 ? t.points[3 * v + c] : t.normals[3 * v + c - 3];
            out += binary ? float32Of(value, big) : text(value) + " ";
        }
        out += binary ? "" : "\n";
    }
    for (std::size_t f = 0; f < t.faces.size(); f += 3) {
        // Each face is a one-byte corner count of 3 and then three 4-byte indices, matching the
        // "list uchar uint" line in the header.
        out += binary ? bytesOf(3, 1, big) : "3";
        for (unsigned k = 0; k < 3; ++k)
            out += binary ? bytesOf(t.faces[f + k], 4, big) : " " + std::to_string(t.faces[f + k]);
        out += binary ? "" : "\n";
    }
    return out;
}

std::string asOff(const Torus& t, bool smooth) {
    // The header gives the vertex count, the face count and 0 edges. NOFF appends each vertex's
    // normal after its coordinates, and face indices start at 0.
    std::string out = std::string(smooth ? "NOFF\n" : "OFF\n") + std::to_string(t.points.size() / 3) + " " +
                      std::to_string(t.faces.size() / 3) + " 0\n";
    for (unsigned v = 0; v < t.points.size() / 3; ++v)
        out += triple(t.points, v, " ") + (smooth ? " " + triple(t.normals, v, " ") : "") + "\n";
    for (std::size_t f = 0; f < t.faces.size(); f += 3)
        out += "3 " + std::to_string(t.faces[f]) + " " + std::to_string(t.faces[f + 1]) + " " +
               std::to_string(t.faces[f + 2]) + "\n";
    return out;
}

struct Converted {
    testing::RunResult result;
    std::vector<std::string> messages;
};

// The CapturedMessages object is created before the run so that it gathers that run's messages;
// its lines are copied into the result once the run returns.
Converted convertFile(const testing::TempDir& dir, const std::string& name, const std::string& content) {
    testing::CapturedMessages messages;
    Converted converted{testing::run({dir.write(name, content)}), {}};
    converted.messages = messages.lines;
    return converted;
}

// The same torus from every reader gives the same SQZ1 bytes and summary as
// from POV-Ray text: flat from every format, smooth from those with normals.
TEST(MeshFormats, EveryReaderGivesTheSqzOfTheSceneText) {
    // 12 rings by 8 segments: 96 vertices and 192 triangles.
    const Torus torus = makeTorus(12, 8);
    testing::TempDir dir;
    for (bool smooth : {false, true}) {
        const Converted expected = convertFile(dir, "torus.pov", asPov(torus, smooth));
        ASSERT_EQ(expected.result.status, 0);
        // The reference run must succeed and report exactly one message line, which every other
        // format must then repeat.
        ASSERT_EQ(expected.messages.size(), 1u);
        std::vector<std::pair<std::string, std::string>> files = {
            {"torus.obj", asObj(torus, smooth)},
            {"torus.ply", asPly(torus, smooth, "ascii")},
            {"torus.ply", asPly(torus, smooth, "binary_little_endian")},
            {"torus.ply", asPly(torus, smooth, "binary_big_endian")},
            {"torus.off", asOff(torus, smooth)},
        };
        if (!smooth) {
            files.emplace_back("torus.stl", asAsciiStl(torus));
            files.emplace_back("torus.stl", asBinaryStl(torus));
        }
        for (const auto& [name, content] : files) {
            const Converted converted = convertFile(dir, name, content);
            EXPECT_EQ(converted.result.status, 0) << name;
            EXPECT_EQ(converted.messages, expected.messages) << name;
            // The file name and pass are streamed into the failure message, because the three PLY
            // entries share one name.
            EXPECT_EQ(converted.result.output, expected.result.output) << name << (smooth ? " smooth" : " flat");
        }
    }
}

// POV-Ray itself accepts the mesh2 we write from an OBJ file.
TEST(MeshFormatsInPovRay, RendersOurMesh2OfAnObjFile) {
    testing::TempDir dir;
    testing::CapturedMessages messages;
    // TREVLA_SOURCE_DIR comes from the build, so the example file is found wherever the tests run.
    const std::string obj = std::string(TREVLA_SOURCE_DIR) + "/examples/gem.obj";
    ASSERT_EQ(testing::run({"-p2", obj, dir.path("gem.inc")}).status, 0);
    // The written include is wrapped in a union inside an object, so the converter's mesh2 must
    // parse as POV-Ray scene text.
    std::ofstream(dir.path("render.pov")) << "camera { location <0, 2, -6> look_at <0, 0.5, 0> }\n"
                                             "light_source { <4, 8, -6> color rgb 1 }\n"
                                             "object { union {\n#include \"gem.inc\"\n} pigment { rgb 1 } }\n";
    const std::string log = dir.path("povray.log");
    // The command changes into the temporary directory so that #include "gem.inc" resolves. It
    // renders a 32 by 24 image without a display window and sends all povray output to the log,
    // which is printed if the command fails.
    const std::string command = "cd '" + dir.path("") + "' && povray +I" + dir.path("render.pov") + " +O" +
                                dir.path("render.png") + " +W32 +H24 -D -GA +FN >'" + log + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << testing::readFile(log);
    EXPECT_TRUE(std::filesystem::exists(dir.path("render.png")));
}

} // namespace
} // namespace trevla
