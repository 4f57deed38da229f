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
        std::array<std::uint32_t, controlPointCount> controlPoints{}; // point numbers
    };

    BPatches();

    const std::string& typeName() const override;

    // Reads every bicubic_patch of scene text up to the end of the input,
    // then the summary line. False, reported, on bad input or when there is
    // no patch at all.
    bool readScene(InputSource& source);
    // Reads the body of an SQZ2 record, from the token after its header's
    // comma up to its last value and nothing more, then the summary line.
    // False, reported, on bad input.
    bool readCompressed(RecordReader& reader);

    // Write every patch as bicubic_patch text (mesh2 has no patches, so
    // writeMesh2 writes the same), or the SQZ2 record.
    bool writeScene(std::ostream& out) const override;
    bool writeMesh2(std::ostream& out) const override;
    bool writeSqz(std::ostream& out) const override;

    std::vector<Patch> patches;

  private:
    bool readPatch(Parser& parser);
    bool readControlPoint(Parser& parser, Patch& patch, unsigned& count);
    bool readParameter(Parser& parser, Patch& patch, const std::string& keyword);
    bool readEntry(RecordReader& reader, Patch& carried);
    // Ends the read of the pool (sortPoints) and renumbers the patches.
    void sortPool();
    void printSummary();
};

} // namespace trevla
