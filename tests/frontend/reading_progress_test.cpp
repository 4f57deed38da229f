/*
 * Runs the main window on a written input and records the value the reading bar shows each time it
 * is painted. A large input must paint rising values ending at 100, and the bar must be hidden
 * before and after. A small input must never paint the bar. convert sets the input name, puts the
 * recorder on the bar and clicks Go. It checks the memo's closing line right after the click, so
 * the run is expected to finish within it.
 */
#include "frontend/main_window.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace didodadud {
namespace reading_progress_test {

using testing::control;
using testing::memoLines;
using testing::RecordingDialogs;
using trevla::testing::TempDir;

// Remembers the value the bar showed each time it was painted.
class PaintRecorder : public QObject {
  public:
    // The filter sits on the bar alone, so only the bar's own events reach it.
    explicit PaintRecorder(QProgressBar& bar) : bar_(bar) { bar_.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted.push_back(bar_.value());
        // Returning false lets the paint go on to the bar, so watching does not change what is
        // drawn.
        return false;
    }
    std::vector<int> painted;

  private:
    QProgressBar& bar_;
};

// One mesh of many triangles, at least `bytes` long.
std::string largeScene(const TempDir& dir, long bytes) {
    const std::string path = dir.path("large.pov");
    std::ofstream scene(path);
    scene << "mesh {\n";
    // The size is checked after each line, so the file ends slightly past `bytes`. The counter i
    // makes each triangle's last corner differ from the others.
    for (long i = 0; scene.tellp() < bytes; ++i)
        scene << "  triangle { <0.123456789, 1.23456789, 2.3456789>, <3.456789, 4.56789, 5.6789>, <" << i
              << ", 0, 0> }\n";
    scene << "}\n";
    return path;
}

class ReadingBar : public ::testing::Test {
  protected:
    ReadingBar() {
        dialogs.answer = true;
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Runs the window on `scene`; the bar's paints during the run.
    std::vector<int> convert(const std::string& scene) {
        control<QLineEdit>(form, "Field1").setText(QString::fromStdString(scene));
        // The recorder lives only for the click, so any paints after convert returns are not
        // counted.
        PaintRecorder recorder(bar);
        control<QPushButton>(form, "GoButton").click();
        return recorder.painted;
    }

    TempDir dir;
    RecordingDialogs dialogs;
    TForm1 form{dialogs};
    QProgressBar& bar = control<QProgressBar>(form, "ReadingBar");
};

TEST_F(ReadingBar, ShowsTheReadingOfALargeInputAndIsClearedAfterIt) {
    EXPECT_FALSE(bar.isVisible());
    const std::vector<int> painted = convert(largeScene(dir, 9L << 20));
    // 9L << 20 is 9 MiB, large enough that the bar shows.
    ASSERT_GE(painted.size(), 2u) << "a paint for each step of a 9 MiB read";
    EXPECT_TRUE(std::is_sorted(painted.begin(), painted.end()));
    EXPECT_EQ(painted.back(), 100);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(memoLines(form).back(), "Done. --------------------------------------------");
}

TEST_F(ReadingBar, StaysHiddenForASmallInput) {
    const std::string scene = dir.write("small.pov", "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}");
    EXPECT_TRUE(convert(scene).empty());
    EXPECT_FALSE(bar.isVisible());
}

} // namespace
} // namespace didodadud
