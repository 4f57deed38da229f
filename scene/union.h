#pragma once

#include "scene/object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace trevla {

// The container of one run: every object of the input, in input order, and
// every operation passed on to them.
class Union : public Object {
  public:
    const std::string& typeName() const override;
    bool readScene(InputSource& source) override;
    bool readCompressed(InputSource& source) override;
    bool write(std::ostream& out, Format form) override;
    void roundPoints() override;
    bool scale(double factor, bool verbose) override;
    bool translate(const Vector& offset, bool verbose) override;
    bool mirrorOrSwap(char axis1, char axis2, bool verbose) override;
    bool rotate(double angle, const Vector& p1, const Vector& p2, bool verbose) override;
    bool center(bool bottom, bool verbose) override;
    bool scaleToBound(double size, bool verbose) override;
    bool printLimits(const std::string& label) override;
    void computeLimits() override;

    std::vector<std::unique_ptr<Object>> objects;

  private:
    void readMeshes(InputSource& source);
    bool finishRead(const InputSource& source, std::uint64_t errorsBefore);
    template <typename Operation> bool passOn(Operation operation);
};

} // namespace trevla
