/*
 * Tests the main window while a converter run is held open on a piped input: which controls stay
 * live, that input given to disabled controls is dropped rather than acted on later, that Quit
 * waits for the run to stop before closing, and that Cancel or Escape stops the run with every
 * file as it was. Each test builds a DuringARun, calls start() to click Go, acts on the window,
 * then lets the run go on with end() or untilStopped(). Both of those wait for the run to end, so
 * checks of the pane, the files and the controls come after them.
 */
#include "frontend/main_window.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace didodadud {
namespace run_in_background_test {

using testing::control;
using testing::HeldInput;
using testing::memoLines;
using testing::radioItem;
using testing::RecordingDialogs;
using trevla::testing::readFile;
using trevla::testing::TempDir;
using Lines = std::vector<std::string>;

using testing::done;
using testing::failed;
// One triangle, sent by end() as the rest of the held input; triangleRun holds the two lines a run
// of it adds to the pane after the echoed command.
const std::string triangle = "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}";
const Lines triangleRun = {"Found mesh with 1 triangles and 3 points.", done};
// The view shows the last run's objects during the next.
const std::set<std::string> liveDuringARun = {"Memo1",     "ProgressBar1", "QuitButton", "CancelButton",
                                              "ModelView", "ViewLine",     "FitButton"};

// Whether each control is enabled, and each item of the radio groups.
std::map<std::string, bool> enabling(QWidget& form) {
    // Direct children are keyed by object name; radio items are sought at any depth and keyed by
    // their text, so each item of a group is compared on its own.
    std::map<std::string, bool> enabled;
    for (QWidget* widget : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        enabled[widget->objectName().toStdString()] = widget->isEnabled();
    for (QRadioButton* item : form.findChildren<QRadioButton*>())
        enabled[item->text().toStdString()] = item->isEnabled();
    return enabled;
}

// Names of the files directly in the temporary directory, used to show that a stopped run leaves
// no output and no temporary file.
std::set<std::string> filesIn(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path("")))
        names.insert(entry.path().filename().string());
    return names;
}

// The window shown and active, its input a pipe that holds the run until
// the test ends it.
class DuringARun : public ::testing::Test {
  protected:
    // The recorded dialogs answer true, and Field1 points at the held pipe. The window must be
    // active before a test acts, since key clicks go to whatever widget has focus.
    DuringARun() {
        dialogs.answer = true;
        field1.setText(QString::fromStdString(input.path()));
        form.show();
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // A click on Go starts the run without waiting for it. The assertion only records a fatal
    // failure and returns from this helper when no run began.
    void start() {
        QTest::mouseClick(&go, Qt::LeftButton);
        ASSERT_TRUE(form.runInProgress());
    }
    // The input gets `rest` and ends; back when the run has ended.
    void end(const std::string& rest) {
        input.release(rest);
        testing::waitForRun(form);
    }
    // The run gets a block and so reaches its next checkpoint, where it
    // stops when it was cancelled; back when it has ended.
    void untilStopped() {
        input.passFirstBlock();
        testing::waitForRun(form);
    }
    // The command line the pane shows first for a run; options are joined straight before the
    // input path and must end with a blank. For example echo("-e0.00001 ") gives "trevla -y
    // -e0.00001 ", then the input path, a blank, the output path and a closing blank.
    std::string echo(const std::string& options = "") const {
        return "trevla -y " + options + input.path() + " " + output + " ";
    }

    // Members are built in declaration order: input and output need dir, form needs dialogs, and
    // the control references need form.
    TempDir dir;
    HeldInput input{dir.path("held.pov")};
    std::string output = dir.path("held.sqz");
    RecordingDialogs dialogs;
    TForm1 form{dialogs};
    QLineEdit& field1 = control<QLineEdit>(form, "Field1");
    QLineEdit& field2 = control<QLineEdit>(form, "Field2");
    QPushButton& go = control<QPushButton>(form, "GoButton");
    QPushButton& cancel = control<QPushButton>(form, "CancelButton");
};

// The window's state from before Go, CheckBox2 included, is what every control must return to once
// the run ends. The checked box also adds -e0.00001 to the echoed command.
TEST_F(DuringARun, OnlyThePaneTheBarQuitCancelAndTheViewAreLive) {
    control<QCheckBox>(form, "CheckBox2").click(); // its edit live, the other number edits not
    const std::map<std::string, bool> before = enabling(form);
    EXPECT_FALSE(cancel.isEnabled());
    start();
    for (const auto& [name, enabled] : enabling(form))
        EXPECT_EQ(enabled, liveDuringARun.contains(name)) << name;
    end(triangle);
    EXPECT_EQ(enabling(form), before);
    EXPECT_EQ(memoLines(form), (Lines{echo("-e0.00001 "), triangleRun[0], triangleRun[1]}));
}

// What a user does to the window during a run, and how to see afterwards
// that it did nothing.
struct Poke {
    const char* what;
    std::function<void()> act;
    // Checked only after the run has ended and pending events have been processed, so anything
    // queued during the run would already have acted.
    std::function<bool()> leftAlone;
};

// A click on Clear would empty the pane, and a blank on Go would start a second run after the
// first, so the final pane holding exactly this run's lines covers both.
TEST_F(DuringARun, WhatIsDoneToDisabledControlsNeverActsLater) {
    QLineEdit& edit5 = control<QLineEdit>(form, "Edit5");
    QCheckBox& degenerate = control<QCheckBox>(form, "CheckBox5");
    QMimeData dropped;
    testing::setFiles(dropped, {"/tmp/dropped.pov"});
    // The path before any drop, to show that the dropped file did not replace it.
    const QString input = field1.text();
    const Poke pokes[] = {
        {"a second click on Go", [&] { QTest::mouseClick(&go, Qt::LeftButton); },
         [&] { return dialogs.confirmed.empty(); }},
        {"Return", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
         [&] { return dialogs.confirmed.empty(); }},
        {"a blank", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); },
         [&] { return memoLines(form).back() == done; }},
        {"abc typed into the transformations", [&] { QTest::keyClicks(&edit5, "abc"); },
         [&] { return edit5.text().isEmpty(); }},
        {"a click on a check box", [&] { QTest::mouseClick(&degenerate, Qt::LeftButton); },
         [&] { return !degenerate.isChecked(); }},
        {"a click on another output kind",
         [&] { QTest::mouseClick(&radioItem(form, "RadioGroup2", 1), Qt::LeftButton); },
         [&] { return radioItem(form, "RadioGroup2", 0).isChecked() && field2.text().endsWith(".sqz"); }},
        {"a click on Browse", [&] { QTest::mouseClick(&control<QPushButton>(form, "Button1"), Qt::LeftButton); },
         [&] { return dialogs.openRequests.empty(); }},
        {"a click on Clear", [&] { QTest::mouseClick(&control<QPushButton>(form, "Button3"), Qt::LeftButton); },
         [&] { return memoLines(form).front() == echo(); }},
        {"a file dropped on the pane",
         [&] { testing::dropOn(*control<QPlainTextEdit>(form, "Memo1").viewport(), dropped); },
         [&] { return field1.text() == input; }},
    };
    start();
    for (const Poke& poke : pokes)
        poke.act();
    end(triangle);
    // Lets any event posted during the run be handled before the checks.
    QCoreApplication::processEvents();
    for (const Poke& poke : pokes)
        EXPECT_TRUE(poke.leftAlone()) << poke.what;
    EXPECT_EQ(memoLines(form), (Lines{echo(), triangleRun[0], triangleRun[1]}));
}

// Quit during a run keeps the window shown. The run stops at its next checkpoint as it would for
// Cancel, prints "Cancelled." and the failure line, and leaves only the input file; only then does
// the window close.
TEST_F(DuringARun, QuitWaitsForTheRunToStopAndThenCloses) {
    start();
    control<QPushButton>(form, "QuitButton").click();
    EXPECT_TRUE(form.isVisible());
    untilStopped();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(memoLines(form), (Lines{echo(), "Cancelled.", failed}));
    EXPECT_EQ(filesIn(dir), std::set<std::string>{"held.pov"});
}

// `how` is compared as a string, either "Escape" or "Cancel"; outputExisted writes an output
// before Go.
struct CancelCase {
    const char* how;
    bool outputExisted;
};

class CancelDuringARun : public DuringARun, public ::testing::WithParamInterface<CancelCase> {};

// The run stops at its next checkpoint and fails; the output is as it was
// before Go.
TEST_P(CancelDuringARun, StopsItAndLeavesEveryFileAsItWas) {
    if (GetParam().outputExisted)
        dir.write("held.sqz", "precious\n");
    start();
    // Escape goes to the focused widget, and it must stop the run just as the Cancel button does.
    if (GetParam().how == std::string("Escape"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        QTest::mouseClick(&cancel, Qt::LeftButton);
    // The cancel is noticed only at the run's next checkpoint, so one block is passed to reach it.
    untilStopped();
    EXPECT_EQ(memoLines(form), (Lines{echo(), "Cancelled.", failed}));
    if (GetParam().outputExisted) {
        EXPECT_EQ(filesIn(dir), (std::set<std::string>{"held.pov", "held.sqz"}));
        EXPECT_EQ(readFile(output), "precious\n");
    } else {
        EXPECT_EQ(filesIn(dir), std::set<std::string>{"held.pov"});
    }
    // Afterwards Go is live again and Cancel is not, and unlike Quit the window stays open.
    EXPECT_TRUE(go.isEnabled());
    EXPECT_FALSE(cancel.isEnabled());
    EXPECT_TRUE(form.isVisible());
}

// Cancel with and without an earlier output, and Escape over one; the lambda names them Cancel,
// CancelOverAnOutput and EscapeOverAnOutput.
INSTANTIATE_TEST_SUITE_P(Ways, CancelDuringARun,
                         ::testing::Values(CancelCase{"Cancel", false}, CancelCase{"Cancel", true},
                                           CancelCase{"Escape", true}),
                         [](const auto& info) {
                             return std::string(info.param.how) + (info.param.outputExisted ? "OverAnOutput" : "");
                         });

} // namespace run_in_background_test
} // namespace didodadud
