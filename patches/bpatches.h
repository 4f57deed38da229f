#pragma once

#include "pool/point_group.h"

#include <array>
#include <cstdint>
#include <vector>

namespace trevla {

class Parser;
class RecordReader;

// Every bicubic patch of one input. The control points are pooled in one
// set without normals, so every one of them is a position.
class BPatches : public PointGroup {
  public:
    static constexpr unsigned controlPointCount = 16;

    struct Patch {
        std::int32_t type = 0;
        std::int32_t uSteps = 3;
        std::int32_t vSteps = 3;
        double flatness = 0.0;
        std::array<Point*, controlPointCount> controlPoints{};
    };

    BPatches();

    const std::string& typeName() const override;
    bool readScene(InputSource& source) override;
    bool readCompressed(InputSource& source) override;
    bool writeScene(std::ostream& out) override;
    bool writeMesh2(std::ostream& out) override;
    bool writeCompressed(std::ostream& out) override;

    std::vector<Patch> patches;

  private:
    bool readPatch(Parser& parser);
    bool readControlPoint(Parser& parser, Patch& patch, unsigned& count);
    bool readParameter(Parser& parser, Patch& patch, const std::string& keyword);
    bool readEntry(RecordReader& reader, Patch& carried);
    void printSummary();
};

} // namespace trevla
