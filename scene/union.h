#pragma once

#include "core/object.h"
#include "scene/formats.h"

#include <cstdint>

namespace trevla {

// The container of one run: every object of the input, in input order, and
// every operation passed on to them.
class Union : public Object {
  public:
    const std::string& typeName() const override;

    // Reads the whole input with the format's reader, then computes the
    // limits. False when the reader met a fault or no object was read; when
    // none was, the format's nothingFound line follows whatever was said,
    // a failed read of the input included. Objects read before a fault stay.
    bool read(InputSource& source, const InputFormat& format);
    // Readies the objects for the format's writer, then writes every object
    // with it; false when any failed.
    bool write(std::ostream& out, const OutputFormat& format);

    // Rounds every object.
    void roundPoints() override;
    // Pass the transformation on to every object in turn (without their own
    // messages), then recompute the box around all of them. The first
    // object that fails stops the rest.
    bool scale(double factor, bool verbose) override;
    bool translate(const Vector& offset, bool verbose) override;
    bool mirrorOrSwap(char axis1, char axis2, bool verbose) override;
    bool rotate(double angle, const Vector& p1, const Vector& p2, bool verbose) override;
    // With -u each object is centred, scaled to the bound or printed by
    // itself; otherwise the union's box decides for all of them.
    bool center(bool bottom, bool verbose) override;
    bool scaleToBound(double size, bool verbose) override;
    bool printLimits(const std::string& label) override;
    // The box around the objects' boxes; an object without a box adds nothing.
    void computeLimits() override;

    ObjectList objects;

  private:
    bool finishRead(const InputSource& source, const InputFormat& format, std::uint64_t errorsBefore);
    void reportNothingFound(const InputFormat& format) const;
    template <typename Operation> bool passOn(Operation operation);
};

} // namespace trevla
