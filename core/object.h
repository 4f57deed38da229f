#pragma once

#include "core/input_source.h"
#include "core/limits.h"
#include "core/material.h"
#include "core/vector.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace trevla {

// The interface of everything the converter reads, transforms and writes.
// Operations return true on success; one that fails has reported why, and
// its caller only stops. Objects are read by the readers of the format table,
// which create them; what an object is made of stays its own.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // The name messages use for the object ("mesh", "bicubic patch", "union").
    virtual const std::string& typeName() const = 0;

    // Each writes the whole object to out in one form, leaving the object as
    // it is: scene text, mesh2 text or its SQZ record. The defaults write
    // nothing and fail, for an object without that form.
    virtual bool writeScene(std::ostream& out) const;
    virtual bool writeMesh2(std::ostream& out) const;
    virtual bool writeSqz(std::ostream& out) const;
    // Whether the object holds texture coordinates, which only the scene and
    // mesh2 text keep.
    virtual bool hasTextureCoordinates() const { return false; }
    // The materials the object's faces use, written as named textures ahead
    // of the objects in scene and mesh2 text; none by default.
    virtual std::vector<Material>* materials() { return nullptr; }
    virtual const std::vector<Material>* materials() const { return nullptr; }
    // Readies the object for mesh2 text, which lists normal vectors apart
    // from corner points; the default has nothing to do.
    virtual void separateNormals() {}

    // Rounds every coordinate with the -r factor (roundValue); the limits are
    // left as they were.
    virtual void roundPoints() = 0;

    // The transformations change every point in place and recompute the
    // limits. With `verbose` the object first prints what it does; a
    // container passes false on to its parts so only it speaks.
    // Multiplies every position by factor; directions keep their length and
    // turn round when factor is negative.
    virtual bool scale(double factor, bool verbose) = 0;
    // Moves every position by offset; directions stay.
    virtual bool translate(const Vector& offset, bool verbose) = 0;
    // Negates one coordinate (axis1 == axis2) or swaps two, of positions and
    // directions alike. Axes are 'x', 'y' or 'z'.
    virtual bool mirrorOrSwap(char axis1, char axis2, bool verbose) = 0;
    // Turns everything by angle radians around the axis through p1 and p2;
    // directions turn without the axis offset. Fails, with a message, when
    // p1 and p2 are equal.
    virtual bool rotate(double angle, const Vector& p1, const Vector& p2, bool verbose) = 0;
    // Moves the object so its box is centred on the origin; with `bottom`
    // the box's lowest y comes to 0 instead of its middle.
    virtual bool center(bool bottom, bool verbose);
    // Centres the object, then scales it so the largest extent of its box
    // becomes size. Fails, reported, when the box has no extent.
    virtual bool scaleToBound(double size, bool verbose);
    // Prints the box under the label (never fails).
    virtual bool printLimits(const std::string& label);

    // Recomputes `limits` from the positions the object holds now.
    virtual void computeLimits() = 0;

    Limits limits;
};

// The objects of one input, in input order, each owned by the list.
using ObjectList = std::vector<std::unique_ptr<Object>>;

} // namespace trevla
