/*
 * Writes one float torus as OBJ, as STL in text and binary, as PLY in text and both byte orders,
 * and as OFF. Each is converted to SQZ and must give the same bytes and messages as the torus's
 * POV-Ray scene text. The writers build plain strings from the torus's points, normals and
 * zero-based triangle indices. convertFile writes one string to a temporary folder, runs the
 * program on it and keeps that run's messages. Further tests check the per-line length bound in
 * each line-read format and render the mesh2 written for an example OBJ file.
 */
#include "float_torus.h"
#include "mesh_file_cases.h"
#include "meshfile/input_blocks.h"

#include <charconv>
#include <cmath>
#include <fstream>

namespace trevla {
namespace mesh_formats_test {

using testing::bytesOf;
using testing::float32Of;
using testing::FloatTorus;
using testing::floatTorus;
using testing::torusScene;
using testing::vertexText;

// Each v line is followed by the vn of the same vertex, so vertex and normal numbers agree and a
// smooth corner can read i//i. OBJ counts from 1, hence the +1 on each index. Flat output still
// writes the normals, but no face refers to them.
std::string asObj(const FloatTorus& t, bool smooth) {
    std::string out = "# torus\no torus\n";
    for (unsigned v = 0; v < t.points.size() / 3; ++v)
        out += "v " + vertexText(t.points, v, " ") + "\nvn " + vertexText(t.normals, v, " ") + "\n";
    for (std::size_t f = 0; f < t.indices.size(); f += 3) {
        out += "f";
        for (unsigned k = 0; k < 3; ++k) {
            std::string index = std::to_string(t.indices[f + k] + 1);
            out += " " + index + (smooth ? "//" + index : "");
        }
        out += "\n";
    }
    return out;
}

// STL shares no vertices, so each facet repeats its three points, and the facet normal is written
// as zeros.
std::string asAsciiStl(const FloatTorus& t) {
    std::string out = "solid torus\n";
    for (std::size_t f = 0; f < t.indices.size(); f += 3) {
        out += "facet normal 0 0 0\nouter loop\n";
        for (unsigned k = 0; k < 3; ++k)
            out += "vertex " + vertexText(t.points, t.indices[f + k], " ") + "\n";
        out += "endloop\nendfacet\n";
    }
    return out + "endsolid torus\n";
}

std::string asBinaryStl(const FloatTorus& t) {
    // The 19 characters of the title plus 61 spaces make the 80-byte header, followed by the
    // triangle count as 4 little-endian bytes. The header begins with solid, as a text STL does,
    // yet this file must still convert like the text one.
    std::string out = "solid torus, binary" + std::string(61, ' ') + bytesOf(t.indices.size() / 3, 4);
    for (std::size_t f = 0; f < t.indices.size(); f += 3) {
        // Each record is 50 bytes: a zero normal of three float32 values, nine float32
        // coordinates, and a 2-byte attribute count of 0.
        out += std::string(12, '\0');
        for (unsigned k = 0; k < 3; ++k)
            for (unsigned c = 0; c < 3; ++c)
                out += float32Of(t.points[3 * t.indices[f + k] + c]);
        out += bytesOf(0, 2);
    }
    return out;
}

std::string asPly(const FloatTorus& t, bool smooth, const std::string& format) {
    // Any format other than ascii is written as binary, and only binary_big_endian flips the byte
    // order.
    const bool binary = format != "ascii";
    const bool big = format == "binary_big_endian";
    std::string out = "ply\nformat " + format + " 1.0\nelement vertex " + std::to_string(t.points.size() / 3) +
                      "\nproperty float x\nproperty float y\nproperty float z\n" +
                      (smooth ? "property float nx\nproperty float ny\nproperty float nz\n" : "") + "element face " +
                      std::to_string(t.indices.size() / 3) + "\nproperty list uchar uint vertex_indices\nend_header\n";
    for (unsigned v = 0; v < t.points.size() / 3; ++v) {
        for (unsigned c = 0; c < (smooth ? 6u : 3u); ++c) {
            float value = c < 3 ? t.points[3 * v + c] : t.normals[3 * v + c - 3];
            out += binary ? float32Of(value, big) : testing::shortestText(value) + " ";
        }
        out += binary ? "" : "\n";
    }
    for (std::size_t f = 0; f < t.indices.size(); f += 3) {
        // Each face is a count of 3 in one byte, matching the header's uchar, followed by three
        // 4-byte indices counted from 0.
        out += binary ? bytesOf(3, 1, big) : "3";
        for (unsigned k = 0; k < 3; ++k)
            out += binary ? bytesOf(t.indices[f + k], 4, big) : " " + std::to_string(t.indices[f + k]);
        out += binary ? "" : "\n";
    }
    return out;
}

std::string asOff(const FloatTorus& t, bool smooth) {
    // NOFF marks that each vertex line carries its normal after its point. The count line gives
    // vertices, faces and 0 edges.
    std::string out = std::string(smooth ? "NOFF\n" : "OFF\n") + std::to_string(t.points.size() / 3) + " " +
                      std::to_string(t.indices.size() / 3) + " 0\n";
    for (unsigned v = 0; v < t.points.size() / 3; ++v)
        out += vertexText(t.points, v, " ") + (smooth ? " " + vertexText(t.normals, v, " ") : "") + "\n";
    for (std::size_t f = 0; f < t.indices.size(); f += 3)
        out += "3 " + std::to_string(t.indices[f]) + " " + std::to_string(t.indices[f + 1]) + " " +
               std::to_string(t.indices[f + 2]) + "\n";
    return out;
}

// Holds one run's messages, copied out before convertFile's local CapturedMessages is destroyed.
struct Converted {
    testing::RunResult result;
    std::vector<std::string> messages;
};

Converted convertFile(const testing::TempDir& dir, const std::string& name, const std::string& content) {
    testing::CapturedMessages messages;
    Converted converted{testing::run({dir.write(name, content)}), {}};
    converted.messages = messages.lines;
    return converted;
}

// The same torus from every reader gives the same SQZ1 bytes and summary as
// from POV-Ray text: flat from every format, smooth from those with normals.
TEST(MeshFormats, EveryReaderGivesTheSqzOfTheSceneText) {
    const FloatTorus torus = floatTorus(12, 8);
    testing::TempDir dir;
    for (bool smooth : {false, true}) {
        const Converted expected = convertFile(dir, "torus.pov", torusScene(torus, smooth));
        ASSERT_EQ(expected.result.status, 0);
        // The scene text must give exactly one message, and every other reader must match it.
        ASSERT_EQ(expected.messages.size(), 1u);
        std::vector<std::pair<std::string, std::string>> files = {
            {"torus.obj", asObj(torus, smooth)},
            {"torus.ply", asPly(torus, smooth, "ascii")},
            {"torus.ply", asPly(torus, smooth, "binary_little_endian")},
            {"torus.ply", asPly(torus, smooth, "binary_big_endian")},
            {"torus.off", asOff(torus, smooth)},
        };
        // STL carries no per-vertex normals, so it takes part only in the flat pass.
        if (!smooth) {
            files.emplace_back("torus.stl", asAsciiStl(torus));
            files.emplace_back("torus.stl", asBinaryStl(torus));
        }
        for (const auto& [name, content] : files) {
            const Converted converted = convertFile(dir, name, content);
            EXPECT_EQ(converted.result.status, 0) << name;
            EXPECT_EQ(converted.messages, expected.messages) << name;
            EXPECT_EQ(converted.result.output, expected.result.output) << name << (smooth ? " smooth" : " flat");
        }
    }
}

// POV-Ray itself accepts the mesh2 we write from an OBJ file.
// A line beyond the bound of what one line may hold ends the read with one
// message naming it, in every text format read by lines; a file that does
// not start with PLY's magic is not read for its first line.
TEST(MeshFormats, ALineBeyondTheBoundEndsTheRead) {
    // The line is ten characters past the bound. The expected line numbers follow from where each
    // case puts it: first in OBJ, after the OFF or solid line, and after PLY's two header lines.
    const std::string longLine(InputBlocks::maxLineLength + 10, '7');
    const std::pair<std::string, std::string> cases[] = {
        {"m.obj", "v " + longLine},
        {"m.off", "OFF\n" + longLine},
        {"m.ply", "ply\nformat ascii 1.0\ncomment " + longLine},
        {"m.stl", "solid s\n" + longLine},
    };
    const char* expected[] = {
        "Error at line 1: the line is longer than 64 MiB", "Error at line 2: the line is longer than 64 MiB",
        "Error at line 3: the line is longer than 64 MiB", "Error at line 2: the line is longer than 64 MiB"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        testing::TempDir dir;
        testing::CapturedMessages messages;
        // A fresh folder and capture for each case keep one case's messages out of the next.
        EXPECT_EQ(testing::run({"-q", dir.write(cases[i].first, cases[i].second)}).status, 1) << cases[i].first;
        EXPECT_EQ(messages.lines, (std::vector<std::string>{expected[i], "No objects found"})) << cases[i].first;
    }
    testing::TempDir dir;
    testing::CapturedMessages messages;
    EXPECT_EQ(testing::run({"-q", dir.write("m.ply", longLine)}).status, 1);
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Error at line 1: 'ply' expected", "No objects found"}));
}

TEST(MeshFormatsInPovRay, RendersOurMesh2OfAnObjFile) {
    testing::TempDir dir;
    testing::CapturedMessages messages;
    const std::string obj = std::string(TREVLA_SOURCE_DIR) + "/examples/gem.obj";
    // -p2 writes the OBJ as mesh2 into gem.inc, which is then rendered.
    ASSERT_EQ(testing::run({"-p2", obj, dir.path("gem.inc")}).status, 0);
    EXPECT_TRUE(testing::rendersInPovRay(dir, {"gem.inc"}, "render.png"));
}

} // namespace mesh_formats_test
} // namespace trevla
