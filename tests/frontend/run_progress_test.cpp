#include "frontend/run_progress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace didodadud {
namespace run_progress_test {

constexpr std::uint64_t MiB = 1u << 20;

// One call a run makes, and what the bar shows after it: its text and
// value, or nullptr while it is hidden.
struct Step {
    const char* what;
    std::function<void(RunProgress&)> call;
    const char* shown;
    int value;
};

void reading(RunProgress& progress, std::uint64_t bytesRead, std::uint64_t size) {
    progress.advanced(bytesRead, size);
}

// Each call is made on a thread of its own, as a run makes it, and reaches
// the bar once the bar's thread handles its events.
TEST(RunProgress, ShowsEachStageOfALargeRunAndHidesAtItsEnd) {
    const Step steps[] = {
        {"a small input read", [](RunProgress& p) { reading(p, MiB, 2 * MiB); }, nullptr, 0},
        {"a small input optimized", [](RunProgress& p) { p.entered(RunStage::Optimizing); }, nullptr, 0},
        {"the small run's end", [](RunProgress& p) { p.finished(); }, nullptr, 0},
        {"a quarter of a large input", [](RunProgress& p) { reading(p, 4 * MiB, 16 * MiB); }, "Reading: 25%", 25},
        {"a mesh optimized", [](RunProgress& p) { p.entered(RunStage::Optimizing); }, "Optimizing...", 0},
        {"half of it", [](RunProgress& p) { reading(p, 8 * MiB, 16 * MiB); }, "Reading: 50%", 50},
        {"more than it had", [](RunProgress& p) { reading(p, 20 * MiB, 16 * MiB); }, "Reading: 100%", 100},
        {"the output opened", [](RunProgress& p) { p.entered(RunStage::Writing); }, "Writing...", 0},
        {"strips sought", [](RunProgress& p) { p.entered(RunStage::ExtraCompression); },
         "Calculating extra compression...", 0},
        {"the large run's end", [](RunProgress& p) { p.finished(); }, nullptr, 0},
        {"the next run", [](RunProgress& p) { reading(p, 8 * MiB, 16 * MiB); }, "Reading: 50%", 50},
    };
    QWidget window;
    auto* bar = new QProgressBar(&window);
    RunProgress progress(*bar);
    window.show();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        std::thread([&] { step.call(progress); }).join();
        QCoreApplication::processEvents();
        EXPECT_EQ(bar->isVisible(), step.shown != nullptr);
        if (step.shown) {
            EXPECT_EQ(bar->text().toStdString(), step.shown);
            EXPECT_EQ(bar->value(), step.value);
        }
    }
}

} // namespace run_progress_test
} // namespace didodadud
