/*
 * Turns POV-Ray text into the view's scene by really running the converter, and writes test meshes
 * as text. sceneOf writes the text to a temporary file and runs the converter with the options
 * before the two paths and the words after them. It keeps the scene built from the objects the run
 * hands its receiver. cubeText and sphereText only build scene text.
 */
#include "view_test_support.h"

#include "engine/run_driver.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>

namespace didodadud::testing {
namespace {

// Builds the view scene as soon as a run hands over what it wrote; a later call replaces the
// earlier scene.
class SceneKeeper : public trevla::WrittenObjectsReceiver {
  public:
    void take(const trevla::ObjectList& objects) override { scene = makeViewScene(objects); }
    ViewScene scene;
};

std::string bracketed(double x, double y, double z) {
    std::ostringstream text;
    // Seventeen significant digits let each double be read back from the text unchanged.
    text.precision(17);
    text << '<' << x << ',' << y << ',' << z << '>';
    return text.str();
}

std::string spherePoint(int segment, int ring, int segments, int rings) {
    // `around` runs from 0 to 2π with the segment, and `up` from -π/2 at ring 0 to π/2 at ring ==
    // rings. So ring 0 is the point (0, -1, 0) whatever the segment.
    const double around = 2 * M_PI * segment / segments, up = M_PI * ring / rings - M_PI / 2;
    return bracketed(std::cos(up) * std::cos(around), std::sin(up), std::cos(up) * std::sin(around));
}

// One triangle of the sphere; a smooth one's normals are its corners.
std::string sphereTriangle(const std::string (&corners)[3], bool smooth) {
    if (!smooth)
        return "triangle{" + corners[0] + ',' + corners[1] + ',' + corners[2] + "}\n";
    // Each corner is also its own normal, which on a unit sphere points out from the centre.
    return "smooth_triangle{" + corners[0] + ',' + corners[0] + ',' + corners[1] + ',' + corners[1] + ',' + corners[2] +
           ',' + corners[2] + "}\n";
}

} // namespace

ViewScene sceneOf(const std::string& sceneText, const std::vector<std::string>& options,
                  const std::vector<std::string>& words) {
    trevla::testing::TempDir dir;
    trevla::testing::CapturedMessages messages;
    SceneKeeper keeper;
    std::vector<std::string> args = {"trevla", "-y"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {dir.write("in.pov", sceneText), dir.path("out.sqz")});
    args.insert(args.end(), words.begin(), words.end());
    // The keeper is passed as the run's receiver of written objects; captured messages explain a
    // failed run.
    EXPECT_EQ(trevla::runConverter(args, {std::cin, stdout, std::cerr, nullptr, &keeper}), 0) << messages.joined();
    // Moved out, since the keeper goes away on return.
    return std::move(keeper.scene);
}

std::string cubeText() {
    return R"(mesh {
  triangle{<-1,-1,-1>,<1,-1,-1>,<1,1,-1>} triangle{<-1,-1,-1>,<1,1,-1>,<-1,1,-1>}
  triangle{<-1,-1,1>,<1,1,1>,<1,-1,1>} triangle{<-1,-1,1>,<-1,1,1>,<1,1,1>}
  triangle{<-1,-1,-1>,<-1,1,1>,<-1,-1,1>} triangle{<-1,-1,-1>,<-1,1,-1>,<-1,1,1>}
  triangle{<1,-1,-1>,<1,-1,1>,<1,1,1>} triangle{<1,-1,-1>,<1,1,1>,<1,1,-1>}
  triangle{<-1,-1,-1>,<-1,-1,1>,<1,-1,1>} triangle{<-1,-1,-1>,<1,-1,1>,<1,-1,-1>}
  triangle{<-1,1,-1>,<1,1,1>,<-1,1,1>} triangle{<-1,1,-1>,<1,1,-1>,<1,1,1>}
})";
}

std::string sphereText(int segments, bool smooth) {
    const int rings = segments / 2;
    std::string text = "mesh{\n";
    for (int ring = 0; ring < rings; ++ring)
        for (int segment = 0; segment < segments; ++segment) {
            const std::string a = spherePoint(segment, ring, segments, rings);
            const std::string b = spherePoint(segment + 1, ring, segments, rings);
            const std::string c = spherePoint(segment + 1, ring + 1, segments, rings);
            const std::string d = spherePoint(segment, ring + 1, segments, rings);
            // On the bottom ring a and b both sit at the south pole, so a,b,c is skipped; on the
            // top ring c and d sit at the north pole, so a,c,d is. For example, 4 segments make 2
            // rings and 8 triangles.
            if (ring != 0)
                text += sphereTriangle({a, b, c}, smooth);
            if (ring != rings - 1)
                text += sphereTriangle({a, c, d}, smooth);
        }
    return text + "}\n";
}

} // namespace didodadud::testing
