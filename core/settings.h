#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trevla {

// Every option value of one run. There is one record for the program; every
// run starts by resetting it (parseOptions).
struct Settings {
    bool overwrite = false;
    bool roundValues = false;
    bool outputScene = false;
    bool normalizeNormals = false;
    bool optimizeNormals = false;
    bool inputCompressed = false;
    bool inputPatches = false;
    bool quiet = false;
    bool useEpsilon = false;
    bool keepDegenerate = true;
    bool outputMesh2 = false;
    bool transformIndependently = false;
    bool ignoreMeshKeyword = false;
    bool printSubObjectLimits = false;
    bool extraCompression = false;
    // --smooth: flat triangles get vertex normals, smoothed across edges
    // whose faces meet within smoothDegrees.
    bool smoothNormals = false;
    double smoothDegrees = 60.0;
    std::int32_t roundDigits = 5;
    double epsilon = 0.0;
    double optimizeTolerance = 0.001;
    double roundFactor = 1.0;
    std::vector<std::string> transformations;
    // The input format named by --from (a name of the format table); empty
    // when the input's name chooses it.
    std::string inputFormat;
    // What the names of the textures written for materials begin with: made
    // from the output file's name (textureNamePrefix).
    std::string texturePrefix = "Trevla";
};

extern Settings settings;

// 1.0 multiplied by 10.0 n times; the multiplying stops once the factor is
// infinite, so a huge n costs no more than a few hundred steps.
double powerOfTen(std::uint64_t n);

} // namespace trevla
