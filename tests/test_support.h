#pragma once

#include "core/messages.h"
#include "engine/run_driver.h"
#include "mesh/mesh.h"
#include "mesh/mesh_builder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <array>
#include <string>
#include <vector>

namespace trevla::testing {

// Whether the tests run under AddressSanitizer, which ignores address space
// limits and aborts on a failed allocation.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool underAddressSanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool underAddressSanitizer = false;
#endif

// Collects the lines the engine delivers, for the life of the object.
class CapturedMessages : public MessageSink {
  public:
    CapturedMessages() { setMessageSink(this); }
    ~CapturedMessages() override { setMessageSink(nullptr); }
    void appendLine(std::string_view line) override { lines.emplace_back(line); }
    bool contains(std::string_view text) const;
    std::string joined() const;

    std::vector<std::string> lines;
};

// A fresh directory, removed with its content at the end of the test.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& content) const;

  private:
    std::filesystem::path dir_;
};

std::string readFile(const std::string& path);

// Renders the scene text in POV-Ray into dir's file `image` (PNG, or PPM when
// the name ends in .ppm), at width x height, without anti-aliasing. Fails with
// POV-Ray's log when POV-Ray refuses the scene.
::testing::AssertionResult rendersSceneInPovRay(const TempDir& dir, const std::string& scene, const std::string& image,
                                                int width, int height);

// A binary PPM image as POV-Ray writes it: its size and its pixels, three
// bytes each, row by row from the top; the header's comments (which hold the
// render date) are passed over.
struct PpmImage {
    int width = 0;
    int height = 0;
    std::string rgb;
    // The red, green and blue of pixel (x, y), y counted from the top.
    std::array<int, 3> at(int x, int y) const;
};
PpmImage readPpm(const std::string& path);

// Renders a small scene in POV-Ray that includes each of `includes` (files
// in dir) as one white object, into dir's file `image` (PNG, or PPM when the
// name ends in .ppm), at width x height. Fails with POV-Ray's log when POV-Ray
// refuses the scene.
::testing::AssertionResult rendersInPovRay(const TempDir& dir, const std::vector<std::string>& includes,
                                           const std::string& image, int width = 32, int height = 24);

// The outcome of one run through runConverter.
struct RunResult {
    int status = 0;
    std::string output;  // what went to standard output
    std::string prompts; // what went to the prompt stream
};

// Runs the converter with words (the program name is added) and `input` as
// standard input.
RunResult run(const std::vector<std::string>& words, const std::string& input = "");

// Converts text given as standard input, with the options and then the
// transformation words, writing to standard output.
RunResult convertText(const std::string& text, const std::vector<std::string>& options = {},
                      const std::vector<std::string>& words = {});

// Reads the body of an SQZ1 record (the point block, the two counts and the
// triangles) into a new mesh, as the SQZ reader does: every point in set 0.
// The test fails when the body does not read.
std::unique_ptr<Mesh> meshFromRecord(const std::string& body);

// The first object of the list, which must be a mesh, taken out of it.
std::unique_ptr<Mesh> takeFirstMesh(ObjectList& objects);

// The number of points in set s of the pool.
inline std::uint32_t setSize(const PointGroup& group, unsigned s) {
    return group.setEnd(s) - group.setBegin(s);
}

// One row of a table of conversions of text: the options, the input, every
// message line in order, and the output, which is empty when the run must
// fail.
struct TextCase {
    std::string name;
    std::vector<std::string> options;
    std::string input;
    std::vector<std::string> messages;
    std::string output;
};

void PrintTo(const TextCase& c, std::ostream* out);

// Converts c.input with c.options and then `more` options, and checks the
// messages, the status and the output against the row.
void expectConversion(const TextCase& c, const std::vector<std::string>& more = {});

} // namespace trevla::testing
