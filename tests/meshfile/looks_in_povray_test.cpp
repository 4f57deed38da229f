#include "meshfile/gltf_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

// What POV-Ray draws of our output: textured models keep their mapping,
// smoothed models lose their facets, concave polygons keep their holes.
// Pixels are sampled where the picture must show something, never compared
// with a stored image.

namespace trevla {
namespace looks_in_povray_test {

using testing::CapturedMessages;
using testing::PpmImage;
using testing::TempDir;

using Rgb = std::array<int, 3>;

// A 2 x 2 image with a different colour in each quarter, so a picture shows
// any turn or mirror of the mapping: red top left, green top right, blue
// bottom left, white bottom right.
const std::string quarters = std::string("P6\n2 2\n255\n") + std::string("\xff\0\0\0\xff\0", 6) +
                             std::string("\0\0\xff\xff\xff\xff", 6);
const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};

// The unit square in x and y seen from the front, filling the picture, with
// the image mapped by uv_mapping and lit to its own colours.
std::string texturedScene(const std::string& include) {
    return "camera { orthographic location <0.5,0.5,-2> look_at <0.5,0.5,0> right x up y }\n"
           "object { union {\n#include \"" +
           include +
           "\"\n} texture { uv_mapping pigment { image_map { ppm \"quarters.ppm\" } }"
           " finish { ambient 1 diffuse 0 } } }\n";
}

// Renders the include file `include` of dir (a name inside it).
PpmImage renderTextured(const TempDir& dir, const std::string& include) {
    const std::string image = include + ".ppm";
    EXPECT_TRUE(testing::rendersSceneInPovRay(dir, texturedScene(include), image, 16, 16));
    return testing::readPpm(dir.path(image));
}

// The square's corners (0,0), (1,0), (1,1), (0,1) with the same texture
// coordinates, as two triangles (0,1,2) and (0,2,3) in each format.
const std::string handWrittenMesh2 = "mesh2 { vertex_vectors { 4, <0,0,0>, <1,0,0>, <1,1,0>, <0,1,0> }\n"
                                     "uv_vectors { 4, <0,0>, <1,0>, <1,1>, <0,1> }\n"
                                     "face_indices { 2, <0,1,2>, <0,2,3> } }\n";
const std::string squareObj = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                              "f 1/1 2/2 3/3 4/4\n";

// The square as glTF, whose texture coordinates count v from the image's top.
std::string squareGltf() {
    testing::GltfFixture f;
    const int uv = f.addTexCoords({0, 1, 1, 1, 1, 0, 0, 0});
    const int position = f.addVectors({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
    f.placeOneMesh(testing::gltfPrimitive(position, -1, f.addIndices({0, 1, 2, 0, 2, 3}, 2), 4, uv));
    return f.gltf();
}

TEST(TexturedSquareInPovRay, EveryInputAndOutputMapsTheImageAsAHandWrittenMesh2) {
    TempDir dir;
    CapturedMessages messages;
    dir.write("quarters.ppm", quarters);
    dir.write("hand.inc", handWrittenMesh2);
    const PpmImage expected = renderTextured(dir, "hand.inc");
    EXPECT_EQ(expected.at(4, 4), red);
    EXPECT_EQ(expected.at(12, 4), green);
    EXPECT_EQ(expected.at(4, 12), blue);
    EXPECT_EQ(expected.at(12, 12), white);
    dir.write("square.obj", squareObj);
    dir.write("square.gltf", squareGltf());
    dir.write("square.pov", handWrittenMesh2);
    for (const std::string input : {"square.obj", "square.gltf", "square.pov"}) {
        for (const std::string option : {"-p", "-p2"}) {
            const std::string output = input + option + ".inc";
            ASSERT_EQ(testing::run({option, dir.path(input), dir.path(output)}).status, 0) << input;
            EXPECT_EQ(renderTextured(dir, output).rgb, expected.rgb) << output;
        }
    }
}

// A sphere of flat facets: `rings` bands of `segments` quads, each split in
// two, as STL text.
std::string facetedSphereStl(int rings, int segments) {
    auto point = [&](int ring, int segment) {
        const double theta = std::numbers::pi * ring / rings;
        const double phi = 2 * std::numbers::pi * segment / segments;
        std::ostringstream text;
        text.precision(17);
        text << std::sin(theta) * std::cos(phi) << ' ' << std::cos(theta) << ' ' << std::sin(theta) * std::sin(phi);
        return text.str();
    };
    std::ostringstream stl;
    auto facet = [&](const std::string& a, const std::string& b, const std::string& c) {
        stl << "facet normal 0 0 0\nouter loop\nvertex " << a << "\nvertex " << b << "\nvertex " << c
            << "\nendloop\nendfacet\n";
    };
    stl << "solid sphere\n";
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            if (r != 0)
                facet(point(r, s), point(r, s + 1), point(r + 1, s));
            if (r != rings - 1)
                facet(point(r, s + 1), point(r + 1, s + 1), point(r + 1, s));
        }
    stl << "endsolid sphere\n";
    return stl.str();
}

// The same triangles with the sphere's own normals (each corner's position)
// as mesh text, from our flat -p output of the sphere.
std::string withAnalyticNormals(const std::string& flatMesh) {
    std::istringstream in(flatMesh);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(" triangle{")) {
            out << line << "\n";
            continue;
        }
        out << " smooth_triangle{";
        std::size_t at = 0;
        for (int k = 0; k < 3; ++k) {
            const std::size_t open = line.find('<', at), close = line.find('>', open);
            const std::string corner = line.substr(open, close + 1 - open);
            out << corner << corner;
            at = close;
        }
        out << "}\n";
    }
    return out.str();
}

std::string litScene(const std::string& include) {
    return "camera { location <0,0,-4> look_at <0,0,0> angle 40 }\n"
           "light_source { <-3,4,-5> color rgb 1 }\n"
           "object { union {\n#include \"" +
           include + "\"\n} pigment { rgb 1 } finish { ambient 0 diffuse 1 } }\n";
}

// The share of pixels whose colour differs by more than 8 of 255 in some
// channel.
double differingShare(const PpmImage& a, const PpmImage& b) {
    std::size_t differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Rgb p = a.at(x, y), q = b.at(x, y);
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - q[c]) > 8) {
                    ++differing;
                    break;
                }
        }
    return static_cast<double>(differing) / (a.width * a.height);
}

TEST(SmoothSphereInPovRay, SmoothingAFacetedSphereShadesItLikeItsOwnNormals) {
    TempDir dir;
    CapturedMessages messages;
    const std::string stl = dir.write("sphere.stl", facetedSphereStl(16, 32));
    ASSERT_EQ(testing::run({"-p", stl, dir.path("flat.inc")}).status, 0);
    ASSERT_EQ(testing::run({"-p", "--smooth", stl, dir.path("smooth.inc")}).status, 0);
    dir.write("analytic.inc", withAnalyticNormals(testing::readFile(dir.path("flat.inc"))));
    std::map<std::string, PpmImage> images;
    for (const std::string name : {"flat", "smooth", "analytic"}) {
        ASSERT_TRUE(testing::rendersSceneInPovRay(dir, litScene(name + ".inc"), name + ".ppm", 96, 96));
        images[name] = testing::readPpm(dir.path(name + ".ppm"));
    }
    const double smoothShare = differingShare(images["smooth"], images["analytic"]);
    const double flatShare = differingShare(images["flat"], images["analytic"]);
    EXPECT_LT(smoothShare, 0.02) << "the flat sphere differs in " << flatShare;
    EXPECT_GT(flatShare, 0.15) << "the smoothed sphere differs in " << smoothShare;
}

// A ring as one polygon, as modelling programs export a disc with a hole:
// round the outer circle, in along a seam, round the inner circle backwards
// and out along the seam again; 66 corners.
std::string ringObj() {
    std::ostringstream obj;
    obj.precision(17);
    auto circle = [&](double radius, int from, int to, int step) {
        for (int k = from; k != to + step; k += step) {
            const double a = 2 * std::numbers::pi * k / 32;
            obj << "v " << radius * std::cos(a) << ' ' << radius * std::sin(a) << " 0\n";
        }
    };
    circle(2, 0, 32, 1);
    circle(1, 32, 0, -1);
    obj << "f";
    for (int k = 1; k <= 66; ++k)
        obj << ' ' << k;
    obj << "\n";
    return obj.str();
}

TEST(RingInPovRay, AConcavePolygonKeepsItsHole) {
    TempDir dir;
    CapturedMessages messages;
    const std::string obj = dir.write("ring.obj", ringObj());
    ASSERT_EQ(testing::run({"-p2", obj, dir.path("ring.inc")}).status, 0);
    const std::string scene = "camera { orthographic location <0,0,-5> look_at <0,0,0> right 5*x up 5*y }\n"
                              "background { rgb 0 }\n"
                              "object { union {\n#include \"ring.inc\"\n} pigment { rgb 1 }"
                              " finish { ambient 1 diffuse 0 } }\n";
    ASSERT_TRUE(testing::rendersSceneInPovRay(dir, scene, "ring.ppm", 50, 50));
    const PpmImage image = testing::readPpm(dir.path("ring.ppm"));
    const Rgb black{0, 0, 0};
    // The hole, the ring on four sides, and the corners outside it.
    EXPECT_EQ(image.at(25, 25), black);
    EXPECT_EQ(image.at(25, 10), white);
    EXPECT_EQ(image.at(25, 40), white);
    EXPECT_EQ(image.at(10, 25), white);
    EXPECT_EQ(image.at(40, 25), white);
    EXPECT_EQ(image.at(2, 2), black);
}

// A cube whose front is two halves of two materials, red on the left and
// blue on the right; its other faces have none.
const std::string halvesMtl = "newmtl Red\nKd 1 0 0\nnewmtl Blue\nKd 0 0 1\n";
const std::string halvesObj = "mtllib halves.mtl\n"
                              "v 0 0 0\nv 0.5 0 0\nv 1 0 0\nv 0 1 0\nv 0.5 1 0\nv 1 1 0\n"
                              "v 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
                              "f 1 4 10 7\nf 3 8 9 6\nf 4 6 9 10\nf 1 7 8 3\nf 7 10 9 8\n"
                              "usemtl Red\nf 1 2 5 4\nusemtl Blue\nf 2 3 6 5\n";

std::string halvesScene(const std::string& before) {
    return "camera { orthographic location <0.5,0.5,-2> look_at <0.5,0.5,0> right x up y }\n"
           "light_source { <0.5,0.5,-10> color rgb 1 }\n" +
           before + "#include \"cube.inc\"\n";
}

bool dominated(const Rgb& pixel, int channel) {
    for (int c = 0; c < 3; ++c)
        if (c != channel && pixel[c] * 4 >= pixel[channel])
            return false;
    return pixel[channel] > 64;
}

// The same cube's front as glTF: one primitive for each half, each with its
// material.
std::string halvesGltf() {
    testing::GltfFixture f;
    const int left = f.addVectors({0, 0, 0, 0.5f, 0, 0, 0.5f, 1, 0, 0, 0, 0, 0.5f, 1, 0, 0, 1, 0});
    const int right = f.addVectors({0.5f, 0, 0, 1, 0, 0, 1, 1, 0, 0.5f, 0, 0, 1, 1, 0, 0.5f, 1, 0});
    f.extra = "\"materials\":[{\"name\":\"Red\",\"pbrMetallicRoughness\":{\"baseColorFactor\":[1,0,0,1],"
              "\"metallicFactor\":0}},{\"name\":\"Blue\",\"pbrMetallicRoughness\":{\"baseColorFactor\":[0,0,1,1],"
              "\"metallicFactor\":0}}],";
    f.placeOneMesh(testing::gltfPrimitive(left, -1, -1, 4, -1, 0) + "," +
                   testing::gltfPrimitive(right, -1, -1, 4, -1, 1));
    return f.gltf();
}

TEST(MaterialsInPovRay, EachHalfShowsItsMaterialAndADeclarationOverridesIt) {
    TempDir dir;
    CapturedMessages messages;
    dir.write("halves.mtl", halvesMtl);
    const std::string obj = dir.write("halves.obj", halvesObj);
    const std::string gltf = dir.write("halves.gltf", halvesGltf());
    for (const auto& [option, input] : {std::pair{"-p", obj}, {"-p2", obj}, {"-p", gltf}, {"-p2", gltf}}) {
        ASSERT_EQ(testing::run({"-y", option, input, dir.path("cube.inc")}).status, 0);
        ASSERT_TRUE(testing::rendersSceneInPovRay(dir, halvesScene(""), "plain.ppm", 16, 16));
        const PpmImage plain = testing::readPpm(dir.path("plain.ppm"));
        EXPECT_TRUE(dominated(plain.at(4, 8), 0)) << option << input;
        EXPECT_TRUE(dominated(plain.at(12, 8), 2)) << option << input;
        const std::string green = "#declare Cube_Red = texture { pigment { rgb <0,1,0> } }\n";
        ASSERT_TRUE(testing::rendersSceneInPovRay(dir, halvesScene(green), "green.ppm", 16, 16));
        const PpmImage overridden = testing::readPpm(dir.path("green.ppm"));
        EXPECT_TRUE(dominated(overridden.at(4, 8), 1)) << option << input;
        EXPECT_TRUE(dominated(overridden.at(12, 8), 2)) << option << input;
    }
}

// A triangle with a red, a green and a blue corner.
const std::string cornersPly = "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
                               "property float z\nproperty uchar red\nproperty uchar green\nproperty uchar blue\n"
                               "element face 1\nproperty list uchar int vertex_indices\nend_header\n"
                               "0 0 0 255 0 0\n1 0 0 0 255 0\n0 1 0 0 0 255\n3 0 1 2\n";

TEST(VertexColoursInPovRay, EachCornerShowsItsColourAndTheMiddleBlendsThem) {
    TempDir dir;
    CapturedMessages messages;
    const std::string ply = dir.write("corners.ply", cornersPly);
    for (const char* option : {"-p", "-p2"}) {
        ASSERT_EQ(testing::run({"-y", option, ply, dir.path("cube.inc")}).status, 0);
        ASSERT_TRUE(testing::rendersSceneInPovRay(dir, halvesScene(""), "corners.ppm", 16, 16));
        const PpmImage image = testing::readPpm(dir.path("corners.ppm"));
        EXPECT_TRUE(dominated(image.at(1, 14), 0)) << option;
        EXPECT_TRUE(dominated(image.at(13, 14), 1)) << option;
        EXPECT_TRUE(dominated(image.at(1, 2), 2)) << option;
        const Rgb middle = image.at(5, 10);
        for (int c = 0; c < 3; ++c)
            EXPECT_GT(middle[c] * 2, middle[(c + 1) % 3]) << option << " channel " << c;
        EXPECT_GT(middle[0], 40) << option;
    }
}

} // namespace looks_in_povray_test
} // namespace trevla
