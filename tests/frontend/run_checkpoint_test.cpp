// The checkpoints at which the window's Cancel stops a run, seen from a
// watcher of the run as the window installs one.

#include "core/run_checkpoint.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace didodadud {
namespace run_checkpoint_test {

using trevla::Checkpoint;
using trevla::testing::CapturedMessages;
using trevla::testing::readFile;
using trevla::testing::TempDir;

// Notes every checkpoint the run passes and stops it at the first of `stop`.
class StoppingWatcher : public trevla::CheckpointWatcher {
  public:
    explicit StoppingWatcher(std::optional<Checkpoint> stop) : stop_(stop) { trevla::setCheckpointWatcher(this); }
    ~StoppingWatcher() override { trevla::setCheckpointWatcher(nullptr); }
    bool stopAt(Checkpoint point) override {
        passed.push_back(point);
        return point == stop_;
    }
    std::vector<Checkpoint> passed;

  private:
    std::optional<Checkpoint> stop_;
};

std::set<std::string> filesIn(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path("")))
        names.insert(entry.path().filename().string());
    return names;
}

class RunCheckpoints : public ::testing::Test {
  protected:
    // A run of the example scene with two transformations, to SQZ.
    int run(std::optional<Checkpoint> stop) {
        StoppingWatcher watcher(stop);
        const int status = trevla::runConverter({"trevla", "-y", scene, sqz, "-s2", "-t1,0,0"});
        passed = watcher.passed;
        return status;
    }

    TempDir dir;
    std::string scene = dir.write("still_life.pov", readFile(TREVLA_SOURCE_DIR "/examples/still_life.pov"));
    std::string sqz = dir.path("still_life.sqz");
    CapturedMessages messages;
    std::vector<Checkpoint> passed;
};

TEST_F(RunCheckpoints, ComeInTheOrderOfTheRun) {
    ASSERT_EQ(run(std::nullopt), 0);
    std::vector<Checkpoint> order = passed;
    order.erase(std::unique(order.begin(), order.end()), order.end());
    EXPECT_EQ(order, (std::vector<Checkpoint>{Checkpoint::InputBlock, Checkpoint::Transformation, Checkpoint::Writing,
                                              Checkpoint::Commit}));
    EXPECT_EQ(std::count(passed.begin(), passed.end(), Checkpoint::Transformation), 2);
    EXPECT_GE(std::count(passed.begin(), passed.end(), Checkpoint::InputBlock), 2) << "a block and the end";
}

// Whatever the checkpoint, the run fails with one line and every file is
// as it was: no output where there was none, the old one where there was,
// and no temporary file beside it.
TEST_F(RunCheckpoints, AStoppedRunFailsAndChangesNoFile) {
    for (Checkpoint stop :
         {Checkpoint::InputBlock, Checkpoint::Transformation, Checkpoint::Writing, Checkpoint::Commit}) {
        for (bool existing : {false, true}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(stop)) + (existing ? ", output exists" : ", no output"));
            std::filesystem::remove(sqz);
            if (existing)
                dir.write("still_life.sqz", "precious\n");
            messages.lines.clear();
            EXPECT_EQ(run(stop), 1);
            EXPECT_EQ(passed.back(), stop);
            ASSERT_FALSE(messages.lines.empty());
            EXPECT_EQ(messages.lines.back(), "Cancelled.");
            EXPECT_EQ(std::count(messages.lines.begin(), messages.lines.end(), "Cancelled."), 1);
            const std::set<std::string> expected = existing ? std::set<std::string>{"still_life.pov", "still_life.sqz"}
                                                            : std::set<std::string>{"still_life.pov"};
            EXPECT_EQ(filesIn(dir), expected);
            if (existing) {
                EXPECT_EQ(readFile(sqz), "precious\n");
            }
        }
    }
}

} // namespace run_checkpoint_test
} // namespace didodadud
