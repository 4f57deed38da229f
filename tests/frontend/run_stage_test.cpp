/*
 * Tests how the front end finds a run's stage: from a message line, which must match an
 * announcement exactly, and from a checkpoint, where only Writing begins one. It also tests that
 * each stage has bar text of its own. The last test runs the converter on the example scene, so
 * the recognised lines are checked against what the engine really prints.
 */
#include "frontend/run_stage.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace didodadud {
namespace run_stage_test {

using trevla::Checkpoint;
using trevla::testing::CapturedMessages;
using trevla::testing::readFile;
using trevla::testing::TempDir;

// An empty stage means the line begins none.
struct LineCase {
    const char* line;
    std::optional<RunStage> stage;
};

TEST(RunStage, BegunByTheLinesThatAnnounceIt) {
    // Near misses begin nothing: a line without the dots or with a leading blank is not
    // recognised, and neither is the empty line.
    const LineCase cases[] = {
        {"Optimizing...", RunStage::Optimizing},
        {"Calculating extra compression...", RunStage::ExtraCompression},
        {"Found mesh with 6 triangles and 5 points.", std::nullopt},
        {"1 points removed.", std::nullopt},
        {"Optimizing", std::nullopt},
        {" Optimizing...", std::nullopt},
        {"", std::nullopt},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(stageStartedBy(c.line), c.stage) << '"' << c.line << '"';
}

TEST(RunStage, WritingBeginsAtItsCheckpoint) {
    // InputBlock, Transformation and Commit begin no stage; only the Writing checkpoint starts
    // one.
    const std::pair<Checkpoint, std::optional<RunStage>> cases[] = {
        {Checkpoint::InputBlock, std::nullopt},
        {Checkpoint::Transformation, std::nullopt},
        {Checkpoint::Writing, RunStage::Writing},
        {Checkpoint::Commit, std::nullopt},
    };
    for (const auto& [point, stage] : cases)
        EXPECT_EQ(stageStartedAt(point), stage) << static_cast<int>(point);
}

// Only the reading has a measure, so only its text shows the percentage.
TEST(RunStage, EachSaysSomethingOfItsOwn) {
    const RunStage stages[] = {RunStage::Reading, RunStage::Optimizing, RunStage::ExtraCompression, RunStage::Writing};
    std::set<std::string_view> texts;
    for (RunStage stage : stages) {
        const std::string_view text = stageText(stage);
        EXPECT_FALSE(text.empty());
        // "%p" is the placeholder a Qt progress bar replaces with its percentage, so only
        // Reading's text carries it.
        EXPECT_EQ(text.find("%p") != std::string_view::npos, stage == RunStage::Reading) << text;
        texts.insert(text);
    }
    // The set is as large as the array only when no two stages share a text.
    EXPECT_EQ(texts.size(), std::size(stages));
}

// The lines are the engine's own: a run that optimizes and writes with
// extra compression prints both.
TEST(RunStage, TheEngineAnnouncesItsStagesWithTheseLines) {
    TempDir dir;
    const std::string scene = dir.write("still_life.pov", readFile(TREVLA_SOURCE_DIR "/examples/still_life.pov"));
    CapturedMessages messages;
    ASSERT_EQ(trevla::runConverter({"trevla", "-y", "-o", "-x", scene, dir.path("still_life.sqz")}), 0);
    std::vector<RunStage> announced;
    for (const std::string& line : messages.lines)
        if (const std::optional<RunStage> stage = stageStartedBy(line))
            announced.push_back(*stage);
    // Compared as sets, so a stage announced more than once, or in either order, still passes.
    EXPECT_EQ(std::set<RunStage>(announced.begin(), announced.end()),
              (std::set<RunStage>{RunStage::Optimizing, RunStage::ExtraCompression}))
        << messages.joined();
}

} // namespace run_stage_test
} // namespace didodadud
