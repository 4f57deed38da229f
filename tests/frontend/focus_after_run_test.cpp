/*
 * Runs the example scene from a shown, active window and checks where keyboard focus lands after
 * each run and what Return then presses. Runs are counted by the closing done lines in the pane,
 * which keeps earlier runs, so the counts add up across runs.
 */
#include "frontend/main_window.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace didodadud {
namespace focus_after_run_test {

using testing::control;
using testing::memoLines;
using testing::RecordingDialogs;
using trevla::testing::readFile;
using trevla::testing::TempDir;

using testing::done;

// The window shown and active, with the example scene as its input.
class FocusAfterRun : public ::testing::Test {
  protected:
    FocusAfterRun() {
        dialogs.answer = true; // every run after the first overwrites its output
        field1.setText(QString::fromStdString(scene));
        form.show();
        form.activateWindow();
        // The focus checks below rely on the window being active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Counts the lines equal to done, one for each finished run, because the pane keeps the lines
    // of earlier runs.
    long runs() {
        const std::vector<std::string> lines = memoLines(form);
        return std::count(lines.begin(), lines.end(), done);
    }

    TempDir dir;
    std::string scene = dir.write("still_life.pov", readFile(TREVLA_SOURCE_DIR "/examples/still_life.pov"));
    RecordingDialogs dialogs;
    TForm1 form{dialogs};
    QLineEdit& field1 = control<QLineEdit>(form, "Field1");
    QPushButton& go = control<QPushButton>(form, "GoButton");
};

TEST_F(FocusAfterRun, ReturnsToGoAndReturnRunsAgain) {
    QTest::mouseClick(&go, Qt::LeftButton);
    testing::waitForRun(form);
    EXPECT_EQ(runs(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &go);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    testing::waitForRun(form);
    EXPECT_EQ(runs(), 2);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FocusAfterRun, ReturnsToTheFieldTheUserWasIn) {
    QLineEdit& edit5 = control<QLineEdit>(form, "Edit5");
    edit5.setFocus();
    // Return in an edit starts a run, and focus comes back to that edit rather than moving to Go.
    QTest::keyClick(&edit5, Qt::Key_Return);
    testing::waitForRun(form);
    EXPECT_EQ(runs(), 1);
    EXPECT_EQ(QApplication::focusWidget(), &edit5);
    QTest::keyClick(&edit5, Qt::Key_Return);
    testing::waitForRun(form);
    EXPECT_EQ(runs(), 2);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(FocusAfterRun, ReturnNeverPressesQuitClearOrBrowse) {
    EXPECT_TRUE(go.isDefault());
    // None of these buttons is auto-default, so Return while one of them has focus presses the
    // default Go instead. Each pass adds one run, four in all, with no file dialog opened and the
    // window still shown.
    for (const char* name : {"QuitButton", "Button3", "Button1", "Button2"}) {
        QPushButton& button = control<QPushButton>(form, name);
        EXPECT_FALSE(button.autoDefault()) << name;
        button.setFocus();
        QTest::keyClick(&button, Qt::Key_Return);
        testing::waitForRun(form);
        EXPECT_TRUE(form.isVisible()) << name;
        EXPECT_TRUE(dialogs.openRequests.empty()) << name;
    }
    EXPECT_EQ(runs(), 4) << "Return pressed Go, the default button, each time";
}

} // namespace
} // namespace didodadud
