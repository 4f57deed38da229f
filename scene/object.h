#pragma once

#include <istream>
#include <ostream>
#include <string>

namespace trevla {

struct Vector {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The form of a read or a write.
enum class Format { Scene = 0, Mesh2 = 1, Compressed = 2 };

// What the tokenizers met in an input, outside comments, whichever reader
// asked: enough to say what the input holds when nothing was found in it.
struct InputMarks {
    bool meshKeyword = false;  // the word mesh or mesh2
    bool patchKeyword = false; // the word bicubic_patch
    bool sqzMagic = false;     // a quoted SQZ1, SQZ2 or SQZ3
};

// The input of a run: one stream and the current line, shared by every
// reader, and the input file's name (empty for standard input), which a
// reader needs to find files the input refers to.
struct InputSource {
    std::istream& stream;
    unsigned line = 1;
    std::string path;
    InputMarks marks;
};

// A bounding box; `valid` stays false until a first point has been taken in.
struct Limits {
    Vector min;
    Vector max;
    bool valid = false;

    // Widens the box to hold v; the first point sets both corners.
    void take(const Vector& v);
};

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
