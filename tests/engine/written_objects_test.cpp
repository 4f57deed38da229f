// A run hands the objects it wrote to the receiver its caller gives, once,
// after every transformation; a run that fails hands over nothing.

#include "engine/run_driver.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace trevla {
namespace written_objects_test {

using testing::CapturedMessages;
using testing::TempDir;

// Notes each handing over: how many objects, and the box of them all.
class Recorder : public WrittenObjectsReceiver {
  public:
    void take(const ObjectList& objects) override {
        ++calls;
        count = objects.size();
        for (const auto& object : objects) {
            box.take(object->limits.min);
            box.take(object->limits.max);
        }
    }
    int calls = 0;
    std::size_t count = 0;
    Limits box;
};

const std::string twoMeshes = "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}} mesh{triangle{<0,0,0>,<1,0,0>,<0,0,1>}}";

struct Case {
    const char* name;
    std::string scene;
    std::vector<std::string> words;
    int status;
    int calls;
};

TEST(WrittenObjects, ComeOnceFromARunThatWroteThem) {
    const Case cases[] = {
        {"written, scaled", twoMeshes, {"-s2"}, 0, 1},
        {"a fault in the input", "mesh{triangle{<0,0,0>,<1,0,0>}}", {}, 1, 0},
        {"a transformation that fails", twoMeshes, {"-r1,0,0,0,0,0,0"}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        CapturedMessages messages;
        Recorder recorder;
        std::vector<std::string> args = {"trevla", "-y", dir.write("in.pov", c.scene), dir.path("out.sqz")};
        args.insert(args.end(), c.words.begin(), c.words.end());
        EXPECT_EQ(runConverter(args, {std::cin, stdout, std::cerr, nullptr, &recorder}), c.status);
        EXPECT_EQ(recorder.calls, c.calls);
        EXPECT_EQ(std::filesystem::exists(dir.path("out.sqz")), c.status == 0);
        if (c.calls == 0)
            continue;
        EXPECT_EQ(recorder.count, 2u);
        EXPECT_DOUBLE_EQ(recorder.box.max.x, 2.0);
        EXPECT_DOUBLE_EQ(recorder.box.max.z, 2.0);
    }
}

} // namespace written_objects_test
} // namespace trevla
