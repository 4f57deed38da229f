/*
 * Drives the main window's Go button with the example scene in a fresh folder, and checks the pane
 * lines, the written file and the dialogs of each run. The pane starts with the echoed command
 * line, which echo builds, followed by the engine's messages and a closing done or failed line.
 * RecordingDialogs records the shown messages in informed and confirmed, and returns answer to the
 * overwrite question. AddressSpaceLimit caps memory for a single run so that a failed read can be
 * shown.
 */
#include "frontend/main_window.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

namespace didodadud {
namespace go_button_test {

using testing::control;
using testing::memoLines;
using testing::RecordingDialogs;
using trevla::testing::readFile;
using trevla::testing::TempDir;
using Lines = std::vector<std::string>;

using testing::done;
using testing::failed;
const std::string cantOpenInput = "Can't open input file.";
const std::string outputExists = "Output file exists. Do you want to overwrite it?.";
// The two meshes of still_life.pov, in the order the engine reports them.
const Lines foundMeshes = {"Found mesh with 6 triangles and 5 points.",
                           "Found mesh with 1 triangles, 4 smooth triangles and 8 points."};
const std::string stillLifeSqz = "\"SQZ1\",\n5,\n-1,0,-1,-1,0,1,0,1.5,0,1,0,-1,\n1,0,1,\n6,0,\n"
                                 "0,3,2,3,4,2,4,1,2,1,0,2,\n0,4,3,0,1,4,\n"
                                 "\"SQZ1\",\n8,\n-1,0,1,0,0,-1,0,1,-1,0,1,1,\n1,0,1,-0.7,0.7,0,0,1,0,0.7,0.7,0,\n"
                                 "1,4,\n0,3,4,1,5,2,6,0,5,2,6,3,6,0,5,1,7,4,7,2,6,2,6,4,7,3,6,\n\n";

// Joins groups of expected pane lines in order, for runs whose lines come in known blocks.
Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class GoButton : public ::testing::Test {
  protected:
    // The example scene in a fresh folder; Field1 names it, so Field2 names
    // still_life.sqz beside it.
    GoButton() { field1.setText(QString::fromStdString(scene)); }

    // A click starts the run, so the test must wait for it to finish before reading the pane or
    // the file.
    void pressGo() {
        go.click();
        testing::waitForRun(form);
    }
    // Builds the expected first pane line. Options end in their own space, and a space follows the
    // output name even when no words are given; for example, echo() is "trevla -y <scene> <sqz> ".
    std::string echo(const std::string& options = "", const std::string& words = "") const {
        return "trevla -y " + options + scene + " " + sqz + " " + words;
    }

    TempDir dir;
    std::string scene = dir.write("still_life.pov", readFile(TREVLA_SOURCE_DIR "/examples/still_life.pov"));
    std::string sqz = dir.path("still_life.sqz");
    RecordingDialogs dialogs;
    TForm1 form{dialogs};
    QLineEdit& field1 = control<QLineEdit>(form, "Field1");
    QLineEdit& field2 = control<QLineEdit>(form, "Field2");
    QLineEdit& edit5 = control<QLineEdit>(form, "Edit5");
    QPushButton& go = control<QPushButton>(form, "GoButton");
};

TEST_F(GoButton, ConvertsAndShowsTheRunInThePane) {
    ASSERT_EQ(field2.text().toStdString(), sqz);
    pressGo();
    EXPECT_EQ(memoLines(form), concat({{echo()}, foundMeshes, {done}}));
    EXPECT_EQ(readFile(sqz), stillLifeSqz);
    EXPECT_TRUE(go.isEnabled());
    EXPECT_TRUE(dialogs.informed.empty());
    EXPECT_TRUE(dialogs.confirmed.empty());
}

TEST_F(GoButton, PassesTheOptionsAndTransformations) {
    control<QCheckBox>(form, "CheckBox2").click();
    control<QCheckBox>(form, "CheckBox5").click();
    control<QCheckBox>(form, "CheckBox8").click();
    // The double space is collapsed, and each word is echoed with a trailing space.
    edit5.setText("-s2  -t1,0,0");
    pressGo();
    const Lines lines = memoLines(form);
    ASSERT_FALSE(lines.empty());
    // The three boxes are echoed in order before the input name: CheckBox2 with its epsilon as
    // -e0.00001, CheckBox5 as -d and CheckBox8 as -x.
    EXPECT_EQ(lines.front(), echo("-e0.00001 -d -x ", "-s2 -t1,0,0 "));
    EXPECT_EQ(lines.back(), done);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Scaling objects by 2"), lines.end());
    EXPECT_EQ(readFile(sqz).substr(0, 8), "\"SQZ3\",\n");
}

// With triangle meshes as the input kind, the engine reads an OBJ file by
// its extension.
TEST_F(GoButton, ReadsAMeshFileByItsExtension) {
    const std::string obj = dir.write("gem.OBJ", readFile(TREVLA_SOURCE_DIR "/examples/gem.obj"));
    field1.setText(QString::fromStdString(obj));
    // The output name takes the .sqz extension in place of .OBJ.
    ASSERT_EQ(field2.text().toStdString(), dir.path("gem.sqz"));
    pressGo();
    EXPECT_EQ(memoLines(form), Lines({"trevla -y " + obj + " " + dir.path("gem.sqz") + " ",
                                      "Found mesh with 30 triangles and 17 points.",
                                      "Found mesh with 2 smooth triangles and 5 points.", done}));
}

TEST_F(GoButton, AMissingInputShowsTheBoxAndRunsNothing) {
    field1.setText(QString::fromStdString(dir.path("missing.pov")));
    pressGo();
    // The missing input is reported in a box before any run starts, so the pane stays empty and no
    // output appears.
    EXPECT_EQ(dialogs.informed, Lines{cantOpenInput});
    EXPECT_TRUE(memoLines(form).empty());
    EXPECT_TRUE(go.isEnabled());
    EXPECT_FALSE(std::filesystem::exists(dir.path("missing.sqz")));
}

TEST_F(GoButton, AnExistingOutputAnsweredNoRunsNothing) {
    dir.write("still_life.sqz", "precious\n");
    // Refusing the overwrite question must stop the run before the engine starts.
    dialogs.answer = false;
    pressGo();
    EXPECT_EQ(dialogs.confirmed, Lines{outputExists});
    EXPECT_TRUE(memoLines(form).empty());
    EXPECT_EQ(readFile(sqz), "precious\n");
    EXPECT_TRUE(go.isEnabled());
}

TEST_F(GoButton, AnExistingOutputAnsweredYesIsOverwritten) {
    dir.write("still_life.sqz", "precious\n");
    dialogs.answer = true;
    pressGo();
    EXPECT_EQ(dialogs.confirmed, Lines{outputExists});
    EXPECT_EQ(memoLines(form), concat({{echo()}, foundMeshes, {done}}));
    EXPECT_EQ(readFile(sqz), stillLifeSqz);
}

TEST_F(GoButton, TwoRunsAppendToThePane) {
    pressGo();
    dialogs.answer = true;
    edit5.setText("-k");
    pressGo();
    // The second run is echoed below the first; -k is refused with a pointer to --help and ends
    // with the failed closing line.
    EXPECT_EQ(memoLines(form),
              concat({{echo()}, foundMeshes, {done}, {echo("", "-k "), "Invalid transformation: -k", "Try trevla --help", failed}}));
    EXPECT_EQ(readFile(sqz), stillLifeSqz); // a failed run leaves the file alone
}

TEST_F(GoButton, AFailedRunShowsWhyAndEndsWithHyphens) {
    const std::string unwritable = dir.path("no/such/folder/out.sqz");
    field2.setText(QString::fromStdString(unwritable));
    pressGo();
    const Lines lines = memoLines(form);
    ASSERT_EQ(lines.size(), 3u);
    // The reason after the colon comes from the system, so only the prefix is compared.
    EXPECT_EQ(lines[1].rfind("Can't create " + unwritable + ": ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], failed);
    EXPECT_TRUE(go.isEnabled());
}

// The process's address space limited to what it uses now and `more` bytes,
// for as long as it lives.
class AddressSpaceLimit {
  public:
    // Reads the program size in pages from the first field of /proc/self/statm, converts it to
    // bytes with the page size, and sets the soft address-space limit to that size plus more. The
    // hard limit is kept from the saved values.
    explicit AddressSpaceLimit(rlim_t more) {
        getrlimit(RLIMIT_AS, &saved_);
        std::ifstream statm("/proc/self/statm");
        rlim_t pages = 0;
        statm >> pages;
        rlimit limited = saved_;
        limited.rlim_cur = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + more;
        setrlimit(RLIMIT_AS, &limited);
    }
    // Puts the saved limits back so that later runs and tests get their memory again.
    ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }

  private:
    rlimit saved_{};
};

// A glTF file is read whole, so one that never ends takes all the memory
// the process may have; the run says so, and the next run works.
TEST_F(GoButton, RunningOutOfMemoryShowsWhyAndTheWindowRunsOn) {
    if (trevla::testing::underAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer ignores address space limits and aborts on a failed allocation";
    const std::string endless = dir.path("endless.gltf");
    // A link to /dev/zero under a .gltf name gives an input file that never ends.
    std::filesystem::create_symlink("/dev/zero", endless);
    const std::string out = dir.path("endless.sqz");
    field1.setText(QString::fromStdString(endless));
    field2.setText(QString::fromStdString(out));
    {
        // 512u << 20 is 536870912 bytes beyond the current size, and the block scope restores the
        // limit before the second run.
        AddressSpaceLimit limit(512u << 20);
        pressGo();
    }
    const Lines lines = memoLines(form);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Not enough memory to read " + endless);
    EXPECT_EQ(lines[2], failed);
    EXPECT_FALSE(std::filesystem::exists(out));
    EXPECT_TRUE(go.isEnabled());
    // The same window then converts the example scene, which shows that the failure left it
    // usable.
    field1.setText(QString::fromStdString(scene));
    field2.setText(QString::fromStdString(sqz));
    pressGo();
    EXPECT_EQ(memoLines(form).back(), done);
    EXPECT_EQ(readFile(sqz), stillLifeSqz);
}

// Enter presses Go without leaving the edit, so Go must clean the number
// edits itself: a click and Enter run the same vector.
TEST_F(GoButton, CleansTheNumberEditsFirstWhetherClickedOrEntered) {
    form.show();
    control<QCheckBox>(form, "CheckBox2").click();
    control<QCheckBox>(form, "CheckBox1").click();
    control<QCheckBox>(form, "CheckBox9").click();
    auto& epsilon = control<QLineEdit>(form, "EpsilonEdit");
    auto& round = control<QLineEdit>(form, "RoundEdit");
    auto& smooth = control<QLineEdit>(form, "SmoothEdit");
    // Cleaning drops characters other than digits and points, such as the minus sign and letters.
    // So -0.5x gives 0.5, 1a2b gives 12, and x, left with nothing, becomes 60. The echo order is
    // -r12, -e0.5, --smooth=60.
    const std::string expected = echo("-r12 -e0.5 --smooth=60 ");
    for (bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "click");
        control<QPushButton>(form, "Button3").click();
        // answer is set on each pass so that the second run may overwrite the first run's output.
        dialogs.answer = true;
        epsilon.setText("-0.5x");
        round.setText("1a2b");
        smooth.setText("x");
        if (enter) {
            testing::pressEnter(edit5);
            testing::waitForRun(form);
        } else {
            pressGo();
        }
        ASSERT_FALSE(memoLines(form).empty());
        EXPECT_EQ(memoLines(form).front(), expected);
        EXPECT_EQ(epsilon.text(), "0.5");
        EXPECT_EQ(round.text(), "12");
        EXPECT_EQ(smooth.text(), "60");
    }
}

struct SmoothCase {
    const char* typed;
    const char* cleaned;
    std::string firstMesh;
};

// The angle reaches the engine joined to --smooth; at 90 degrees the sides
// of the pyramid, 72 degrees apart, get vertex normals; at 60 they do not.
TEST_F(GoButton, SmoothsWithinTheAngleOfItsEdit) {
    // An empty angle is cleaned to 60, and -90 loses its minus sign. At 90 the first mesh is
    // reported with smooth triangles and 13 points instead of 5.
    const SmoothCase cases[] = {
        {"", "60", foundMeshes[0]},
        {"-90", "90", "Found mesh with 2 triangles, 4 smooth triangles and 13 points."},
    };
    control<QCheckBox>(form, "CheckBox9").click();
    auto& angle = control<QLineEdit>(form, "SmoothEdit");
    dialogs.answer = true;
    for (const SmoothCase& c : cases) {
        SCOPED_TRACE(c.typed);
        control<QPushButton>(form, "Button3").click();
        angle.setText(c.typed);
        pressGo();
        EXPECT_EQ(angle.text().toStdString(), c.cleaned);
        EXPECT_EQ(memoLines(form),
                  (Lines{echo("--smooth=" + std::string(c.cleaned) + " "), c.firstMesh, foundMeshes[1], done}));
    }
}

// The converter refuses --smooth with -b, so a marked box is left out of a
// run of patches.
TEST_F(GoButton, LeavesSmoothingOutForPatches) {
    const std::string patches = dir.write("patches.pov", readFile(TREVLA_SOURCE_DIR "/examples/patches.pov"));
    field1.setText(QString::fromStdString(patches));
    control<QCheckBox>(form, "CheckBox9").click();
    // Item 1 of RadioGroup1 selects patches, which adds -b to the echo, while the marked smoothing
    // box adds no --smooth.
    testing::radioItem(form, "RadioGroup1", 1).click();
    pressGo();
    const Lines lines = memoLines(form);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "trevla -y -b " + patches + " " + dir.path("patches.sqz") + " ");
    EXPECT_EQ(lines.back(), done);
}

// The cleaning keeps every point, so "1.2.3" reaches the engine, which reads
// 1.2 and says so in the pane.
TEST_F(GoButton, ShowsTheNoteOnIgnoredNumberText) {
    control<QCheckBox>(form, "CheckBox2").click();
    control<QLineEdit>(form, "EpsilonEdit").setText("1.2.3");
    pressGo();
    const Lines lines = memoLines(form);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], echo("-e1.2.3 "));
    // The engine's note comes right after the echo and before the mesh lines.
    EXPECT_EQ(lines[1], "Option -e1.2.3: read as -e1.2; the rest (.3) is ignored");
    EXPECT_EQ(lines.back(), done);
}

// The engine's lines reach the pane while the run is on, with Go disabled;
// the echo line comes before and the closing line after.
TEST_F(GoButton, IsDisabledWhileTheEngineReports) {
    std::vector<bool> goEnabledAtEachLine;
    QObject::connect(&control<QPlainTextEdit>(form, "Memo1"), &QPlainTextEdit::textChanged,
                     [&] { goEnabledAtEachLine.push_back(go.isEnabled()); });
    pressGo();
    // The pane changes four times: the echo while Go is still enabled, then the two mesh lines and
    // the closing line while Go is disabled.
    EXPECT_EQ(goEnabledAtEachLine, (std::vector<bool>{true, false, false, false}));
    EXPECT_TRUE(go.isEnabled());
}

TEST_F(GoButton, IsNotPressedWhileDisabled) {
    form.show();
    // With Field1 empty Go is disabled, so neither a click nor Enter in Edit5 runs anything or
    // shows a box.
    field1.setText("");
    pressGo();
    testing::pressEnter(edit5);
    EXPECT_TRUE(memoLines(form).empty());
    EXPECT_TRUE(dialogs.informed.empty());
}

} // namespace
} // namespace didodadud
