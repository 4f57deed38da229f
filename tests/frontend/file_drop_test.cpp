/*
 * Drops file data on the main window and on its edits and pane, and checks that the first dropped
 * local file becomes the input name. Setting the input name also sets the output name with an .sqz
 * extension. Data without a local file is refused.
 */
#include "frontend/main_window.h"
#include "window_test_support.h"

#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>
#include <gtest/gtest.h>

namespace didodadud {
namespace file_drop_test {

using testing::control;
using testing::dropOn;
using testing::RecordingDialogs;
using testing::setFiles;

// Each test gets a fresh window with its dialogs recorded, and the two references reach the input
// and output name edits.
class FileDrop : public ::testing::Test {
  protected:
    RecordingDialogs dialogs;
    TForm1 form{dialogs};
    QLineEdit& field1 = control<QLineEdit>(form, "Field1");
    QLineEdit& field2 = control<QLineEdit>(form, "Field2");
};

TEST_F(FileDrop, SetsTheInputAndSoTheOutputName) {
    QMimeData data;
    setFiles(data, {"/tmp/scenes/vase.pov"});
    EXPECT_TRUE(dropOn(form, data));
    EXPECT_EQ(field1.text(), "/tmp/scenes/vase.pov");
    EXPECT_EQ(field2.text(), "/tmp/scenes/vase.sqz");
    EXPECT_TRUE(control<QWidget>(form, "GoButton").isEnabled());
}

TEST_F(FileDrop, TakesTheFirstOfSeveralFiles) {
    QMimeData data;
    setFiles(data, {"/tmp/a.pov", "/tmp/b.pov"});
    EXPECT_TRUE(dropOn(form, data));
    EXPECT_EQ(field1.text(), "/tmp/a.pov");
    EXPECT_EQ(field2.text(), "/tmp/a.sqz");
}

// A file manager also offers the file's address as text, which an edit would
// insert where it is dropped.
TEST_F(FileDrop, OnAnyEditNamesTheInput) {
    for (const char* name : {"Field2", "Edit5", "Field1"}) {
        QMimeData data;
        setFiles(data, {QString("/tmp/") + name + ".pov"});
        // The address is offered as text as well, to check that the edit does not insert it.
        data.setText(data.urls().front().toString());
        EXPECT_TRUE(dropOn(control<QLineEdit>(form, name), data)) << name;
        EXPECT_EQ(field1.text(), QString("/tmp/") + name + ".pov");
    }
    // The drop on Edit5 renamed the input but left Edit5's own text empty.
    EXPECT_EQ(control<QLineEdit>(form, "Edit5").text(), "");
}

TEST_F(FileDrop, OnThePaneNamesTheInput) {
    QMimeData data;
    setFiles(data, {"/tmp/pane.pov"});
    EXPECT_TRUE(dropOn(*control<QPlainTextEdit>(form, "Memo1").viewport(), data));
    EXPECT_EQ(field1.text(), "/tmp/pane.pov");
}

TEST_F(FileDrop, RefusesDataWithoutAFile) {
    QMimeData data;
    // An https address is not a local file, so the drop is refused and Field1 stays empty.
    data.setUrls({QUrl("https://example.org/scene.pov")});
    EXPECT_FALSE(dropOn(form, data));
    EXPECT_EQ(field1.text(), "");
}

} // namespace
} // namespace didodadud
