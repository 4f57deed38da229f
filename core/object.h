#pragma once

#include "core/input_source.h"
#include "core/limits.h"
#include "core/vector.h"

#include <ostream>
#include <string>

namespace trevla {

// The form of a read or a write.
enum class Format { Scene = 0, Mesh2 = 1, Compressed = 2 };

// The interface of everything the converter reads, transforms and writes.
// Operations return true on success; one that fails has reported why.
class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    virtual const std::string& typeName() const = 0;
    virtual bool read(InputSource& source, Format form);
    virtual bool write(std::ostream& out, Format form);
    virtual void roundPoints() = 0;
    virtual bool scale(double factor, bool verbose) = 0;
    virtual bool translate(const Vector& offset, bool verbose) = 0;
    virtual bool mirrorOrSwap(char axis1, char axis2, bool verbose) = 0;
    virtual bool rotate(double angle, const Vector& p1, const Vector& p2, bool verbose) = 0;
    virtual bool center(bool bottom, bool verbose);
    virtual bool scaleToBound(double size, bool verbose);
    virtual bool printLimits(const std::string& label);
    virtual bool readScene(InputSource& source);
    virtual bool readMesh2(InputSource& source);
    virtual bool readCompressed(InputSource& source);
    virtual bool writeScene(std::ostream& out);
    virtual bool writeMesh2(std::ostream& out);
    virtual bool writeCompressed(std::ostream& out);
    virtual void computeLimits() = 0;

    Limits limits;
};

} // namespace trevla
