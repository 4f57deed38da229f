#include "frontend/main_window.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace didodadud {
namespace progress_bar_test {

using testing::control;
using testing::memoLines;
using testing::RecordingDialogs;
using trevla::testing::TempDir;

const std::string readingText = "Reading: ";

// Whether every pixel of the bar is the bar's to paint: no other widget of
// the window lies over any of it.
bool uncovered(QWidget& form, QProgressBar& bar) {
    const QRect place(bar.mapTo(&form, QPoint(0, 0)), bar.size());
    if (!form.rect().contains(place))
        return false;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            if (form.childAt(x, y) != &bar)
                return false;
    return true;
}

// Notes what the bar says each time that changes, looking between any two
// events the application handles, so no change is missed however quickly
// the next one follows; "" while it is hidden. Checks its place the first
// time it shows.
class BarRecorder : public QObject {
  public:
    BarRecorder(QWidget& form, QProgressBar& bar) : form_(form), bar_(bar) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~BarRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent*) override {
        const std::string shown = bar_.isVisible() ? bar_.text().toStdString() : "";
        if (shown.empty() || (!said.empty() && said.back() == shown))
            return false;
        if (said.empty())
            placeUncovered = uncovered(form_, bar_);
        said.push_back(shown);
        return false;
    }

    std::vector<std::string> said;
    bool placeUncovered = false;

  private:
    QWidget& form_;
    QProgressBar& bar_;
};

// One mesh of many triangles, at least `bytes` long.
std::string largeScene(const TempDir& dir, long bytes) {
    const std::string path = dir.path("large.pov");
    std::ofstream scene(path);
    scene << "mesh {\n";
    for (long i = 0; scene.tellp() < bytes; ++i)
        scene << "  triangle { <0.123456789, 1.23456789, 2.3456789>, <3.456789, 4.56789, 5.6789>, <" << i
              << ", 0, 0> }\n";
    scene << "}\n";
    return path;
}

// The percentages of the texts that say how far the reading has come.
std::vector<int> readingPercents(const std::vector<std::string>& said) {
    std::vector<int> percents;
    for (const std::string& text : said)
        if (text.starts_with(readingText))
            percents.push_back(std::stoi(text.substr(readingText.size())));
    return percents;
}

// The texts with every percentage of the reading as one "Reading".
std::vector<std::string> stages(const std::vector<std::string>& said) {
    std::vector<std::string> named;
    for (const std::string& text : said)
        named.push_back(text.starts_with(readingText) ? "Reading" : text);
    named.erase(std::unique(named.begin(), named.end()), named.end());
    return named;
}

class ProgressBar : public ::testing::Test {
  protected:
    ProgressBar() {
        dialogs.answer = true;
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Runs the window on `scene`; what the bar said meanwhile.
    std::vector<std::string> convert(const std::string& scene) {
        control<QLineEdit>(form, "Field1").setText(QString::fromStdString(scene));
        control<QPushButton>(form, "GoButton").click();
        testing::waitForRun(form);
        return recorder.said;
    }

    TempDir dir;
    RecordingDialogs dialogs;
    TForm1 form{dialogs};
    QProgressBar& bar = control<QProgressBar>(form, "ProgressBar1");
    BarRecorder recorder{form, bar};
};

// Optimizing is announced as each mesh is finished, at the end of the
// read; the strips of extra compression are sought while the output is
// written.
TEST_F(ProgressBar, SaysEachStageOfALargeRunInItsTurn) {
    control<QCheckBox>(form, "CheckBox4").click();
    control<QCheckBox>(form, "CheckBox8").click();
    EXPECT_FALSE(bar.isVisible());
    const std::vector<std::string> said = convert(largeScene(dir, 9L << 20));
    EXPECT_EQ(stages(said),
              (std::vector<std::string>{"Reading", "Optimizing...", "Writing...", "Calculating extra compression..."}));
    const std::vector<int> percents = readingPercents(said);
    ASSERT_GE(percents.size(), 2u) << "a step for each block of a 9 MiB read";
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(percents.back(), 100);
    EXPECT_FALSE(bar.isVisible()) << "the bar ends with the run";
    EXPECT_EQ(memoLines(form).back(), "Done. --------------------------------------------");
}

TEST_F(ProgressBar, StandsWhereNothingCoversIt) {
    ASSERT_FALSE(convert(largeScene(dir, 9L << 20)).empty());
    EXPECT_TRUE(recorder.placeUncovered);
    EXPECT_GE(bar.height(), bar.minimumSizeHint().height());
}

TEST_F(ProgressBar, StaysHiddenForASmallInput) {
    control<QCheckBox>(form, "CheckBox4").click();
    const std::string scene = dir.write("small.pov", "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}");
    EXPECT_TRUE(convert(scene).empty());
    EXPECT_EQ(memoLines(form).back(), "Done. --------------------------------------------");
}

} // namespace progress_bar_test
} // namespace didodadud
