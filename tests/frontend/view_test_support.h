#pragma once

#include "frontend/view_scene.h"

#include <string>
#include <vector>

namespace didodadud::testing {

// The view's scene of what a run of the converter wrote from `sceneText`
// (POV-Ray text, meshes unless the options say otherwise), with the options
// and the transformation words given. The test fails when the run does.
ViewScene sceneOf(const std::string& sceneText, const std::vector<std::string>& options = {},
                  const std::vector<std::string>& words = {});

// A cube from -1 to 1 around the origin, two flat triangles a side.
std::string cubeText();

// A sphere of radius 1 around the origin, cut into `segments` around y and
// half as many rings, as smooth triangles whose normals point from the
// centre, or as flat triangles.
std::string sphereText(int segments, bool smooth);

} // namespace didodadud::testing
