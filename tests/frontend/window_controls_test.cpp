/*
 * Tests the main window's controls without running a conversion. Each test gets a fresh TForm1
 * from the Window fixture, with RecordingDialogs answering the file and message dialogs and
 * logging what they were asked. Controls are found by object name through control<>, then driven
 * by clicks, key presses and setText. The checks cover the start state (captions, enabling, radio
 * choices, sizes) and the layout at several window sizes. They also cover how controls react to
 * each other: the output name follows the input name and the output kind, check boxes switch their
 * number edits, and number edits are cleaned when editing ends.
 */
#include "frontend/main_window.h"
#include "window_test_support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace didodadud {
namespace window_controls_test {

using testing::control;
using testing::radioItem;
using testing::RecordingDialogs;

// gtest builds a new fixture object for each TEST_F, so every test starts from an untouched form.
// Members are initialised in declaration order: dialogs exists before form takes it, and form
// exists before the lookups, which throw std::runtime_error for a missing name.
class Window : public ::testing::Test {
  protected:
    RecordingDialogs dialogs;
    TForm1 form{dialogs};
    QLineEdit& field1 = control<QLineEdit>(form, "Field1");
    QLineEdit& field2 = control<QLineEdit>(form, "Field2");
    QPushButton& go = control<QPushButton>(form, "GoButton");
    // Per the start-state table, CheckBox8 is the box captioned "Use e&xtra compression".
    QCheckBox& extra = control<QCheckBox>(form, "CheckBox8");
};

// The caption or text a control shows, whatever its kind.
std::string shownText(QWidget& widget) {
    // The casts are tried in turn. QCheckBox and QRadioButton are QAbstractButtons, so they give
    // their caption with any '&' mark still in it. Any other kind of widget gives an empty string.
    if (auto* label = qobject_cast<QLabel*>(&widget))
        return label->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget))
        return button->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        return edit->text().toStdString();
    return {};
}

// One row of the start-state table: the object name, the text shownText must give, and whether the
// control starts enabled.
struct InitialCase {
    const char* name;
    const char* text;
    bool enabled;
};

TEST_F(Window, StartsWithTheCaptionsTextsAndEnabling) {
    // The captions keep their '&' marks because shownText returns the raw text. The number edits
    // start disabled because their check boxes start unmarked. Go starts disabled because both
    // file fields start empty.
    const InitialCase cases[] = {
        {"Label2", "Input file:", true},
        {"Field1", "", true},
        {"Button1", "Browse...", true},
        {"Label3", "Output file:", true},
        {"Field2", "", true},
        {"Button2", "Browse...", true},
        {"CheckBox1", "&Round values to the", true},
        {"RoundEdit", "5", false},
        {"Label5", "th decimal", true},
        {"CheckBox2", "Use &epsilon", true},
        {"EpsilonEdit", "0.00001", false},
        {"CheckBox3", "&Normalize normal vectors with size", true},
        {"NormalizeEdit", "10", false},
        {"CheckBox4", "&Optimize normal vectors with error tolerance", true},
        {"OptimizeEdit", "0.001", false},
        {"CheckBox5", "Try to remove &degenerate triangles", true},
        {"CheckBox7", "Ignore keyword '&mesh'", true},
        {"CheckBox8", "Use e&xtra compression", true},
        {"CheckBox9", "&Smooth at angle", true},
        {"SmoothEdit", "60", false},
        {"Label1", "Transformations:", true},
        {"CheckBox6", "Transform independently", true},
        {"Edit5", "", true},
        {"GoButton", "Go", false},
        {"QuitButton", "&Quit", true},
        {"Button3", "Clear", true},
        {"CancelButton", "&Cancel", false},
        {"ViewLine", "", true},
        {"FitButton", "&Fit", true},
    };
    for (const InitialCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget& widget = control<QWidget>(form, c.name);
        EXPECT_EQ(shownText(widget), c.text);
        EXPECT_EQ(widget.isEnabled(), c.enabled);
        // Every row that turns out to be a check box must also start unmarked.
        if (auto* box = qobject_cast<QCheckBox*>(&widget)) {
            EXPECT_FALSE(box->isChecked());
        }
    }
}

TEST_F(Window, IsAFormWithItsTitleThatGrows) {
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_EQ(form.windowTitle(), "DidOdadud (trevla v2.1)");
    EXPECT_EQ(form.size(), QSize(881, 481));
    EXPECT_EQ(form.minimumSize(), QSize(601, 481));
    // A maximum above the current size in both directions means the window can grow past its first
    // size.
    EXPECT_GT(form.maximumWidth(), form.width());
    EXPECT_GT(form.maximumHeight(), form.height());
    EXPECT_TRUE(go.isDefault());
    EXPECT_EQ(control<QWidget>(form, "Edit5").toolTip(), "For help about transformations, see trevla.txt");
}

TEST_F(Window, RadioGroupsStartOnTheirFirstItem) {
    const std::vector<std::pair<const char*, std::vector<const char*>>> groups = {
        {"RadioGroup1", {"POV-Ray file with triangle meshes", "POV-Ray file with bicubic patches", "SQZ file"}},
        {"RadioGroup2", {"SQZ file", "POV-Ray file", "UV-Pov mesh2"}},
    };
    EXPECT_EQ(control<QGroupBox>(form, "RadioGroup1").title(), "Input is a");
    EXPECT_EQ(control<QGroupBox>(form, "RadioGroup2").title(), "Output is a");
    for (const auto& [group, items] : groups) {
        SCOPED_TRACE(group);
        // Each group has exactly three buttons, so indices 0 to 2 reach every item; radioItem uses
        // the same findChildren order.
        EXPECT_EQ(control<QGroupBox>(form, group).findChildren<QRadioButton*>().size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(radioItem(form, group, i).text(), items[i]);
            // Only item 0 may be checked at the start.
            EXPECT_EQ(radioItem(form, group, i).isChecked(), i == 0);
        }
    }
}

TEST_F(Window, PaneIsAReadOnlyMonospacedLog) {
    auto& memo = control<QPlainTextEdit>(form, "Memo1");
    EXPECT_TRUE(memo.isReadOnly());
    EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Equal advances are what a monospaced pane needs; the font's pitch flag
    // is not asked, since fontconfig leaves it unset for some such fonts.
    const QFontMetrics metrics(memo.font());
    // The narrowest and widest letters, a digit and a dot must all advance equally.
    EXPECT_EQ(metrics.horizontalAdvance('i'), metrics.horizontalAdvance('M'));
    EXPECT_EQ(metrics.horizontalAdvance('0'), metrics.horizontalAdvance('M'));
    EXPECT_EQ(metrics.horizontalAdvance('.'), metrics.horizontalAdvance('M'));
    // The pane is left out of the Tab focus chain: the TabFocus bit of its policy must be clear.
    EXPECT_EQ(memo.focusPolicy() & Qt::TabFocus, 0);
    // This is the pane's starting place; the layout test checks that it grows past this height of
    // 141.
    EXPECT_EQ(memo.geometry(), QRect(0, 321, 385, 141));
}

// The places are fixed in pixels while fonts differ from machine to machine:
// a caption wider than its control would be cut.
TEST_F(Window, EveryCaptionFitsItsControl) {
    // findChildren searches recursively, so the radio buttons inside the group boxes are checked
    // too.
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        SCOPED_TRACE(widget->objectName().toStdString() + " " + shownText(*widget));
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            // sizeHint's width is what the caption needs in the font of this machine.
            EXPECT_LE(widget->sizeHint().width(), widget->width());
        }
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            // Only the drawn text counts, so the '&' mark is removed first; the text must stay
            // narrower than the button's width minus 8 pixels.
            EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text().remove('&')), button->width() - 8);
        }
        if (qobject_cast<QRadioButton*>(widget)) {
            // geometry() is in the parent's coordinates and rect() starts at 0,0, so this requires
            // the button to lie wholly inside its group box.
            EXPECT_TRUE(widget->parentWidget()->rect().contains(widget->geometry()));
        }
    }
}

// At its first size, at its smallest and grown, the window holds every
// control apart from the others; what it grows by goes to the view and the
// pane, the controls above the pane keep their places.
TEST_F(Window, ControlsStayInsideTheWindowWithoutOverlapping) {
    // Only direct children are compared, so a group box is never set against the radio buttons it
    // contains.
    const QList<QWidget*> controls = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(controls.size(), 34);
    // Go's place before any resize is the reference for every size; this local shadows the
    // fixture's go button.
    const QRect go = control<QWidget>(form, "GoButton").geometry();
    form.show();
    // The sizes are the first size, the smallest one, and one grown to 1400x900, in that order.
    for (const QSize size : {form.size(), form.minimumSize(), QSize(1400, 900)}) {
        form.resize(size);
        // This lets any posted layout work run before the geometries are read.
        QCoreApplication::processEvents();
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        for (QWidget* a : controls) {
            EXPECT_TRUE(form.rect().contains(a->geometry())) << a->objectName().toStdString();
            // Each pair is checked in both orders; a control is never compared with itself.
            for (QWidget* b : controls)
                EXPECT_TRUE(a == b || !a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
        EXPECT_EQ(control<QWidget>(form, "GoButton").geometry(), go);
        EXPECT_EQ(control<QWidget>(form, "ProgressBar1").geometry().bottom(), form.rect().bottom());
        // QRect::right() is x+width-1, so the view ends with 8 free pixel columns at the window's
        // right edge.
        EXPECT_EQ(control<QWidget>(form, "ModelView").geometry().right(), form.width() - 9);
    }
    // After the loop the window is still 1400x900. A pane taller than 141 and a view wider than
    // 900 show where the growth went.
    EXPECT_GT(control<QWidget>(form, "Memo1").height(), 141);
    EXPECT_GT(control<QWidget>(form, "ModelView").width(), 900);
}

TEST_F(Window, TypingTheInputNameDerivesTheOutputName) {
    // The output name is derived again after each letter. "a.p" keeps its ending and gains ".sqz",
    // while "a.po" and "a.pov" have their ending replaced.
    const std::vector<std::string> afterEachLetter = {"a.sqz", "a..sqz", "a.p.sqz", "a.sqz", "a.sqz"};
    std::vector<std::string> seen;
    // Letters are sent one at a time so that field2 can be read after each one.
    for (QChar letter : QString("a.pov")) {
        QTest::keyClicks(&field1, QString(letter));
        seen.push_back(field2.text().toStdString());
    }
    EXPECT_EQ(seen, afterEachLetter);
    EXPECT_TRUE(go.isEnabled());

    // Emptying the input name also empties the output name, which disables Go.
    testing::typeOver(field1, "");
    EXPECT_EQ(field2.text(), "");
    EXPECT_FALSE(go.isEnabled());
}

// A name typed into field2 lasts only until field1 changes. Adding "x" to "a.pov" then gives
// "a.povx.sqz": the ending ".povx" is kept and ".sqz" is appended.
TEST_F(Window, TheOutputNameReplacesWhatWasTypedThere) {
    field1.setText("a.pov");
    testing::typeOver(field2, "mine.sqz");
    EXPECT_EQ(field2.text(), "mine.sqz");
    QTest::keyClicks(&field1, "x");
    EXPECT_EQ(field2.text(), "a.povx.sqz");
}

// Go turns on once field1 is set and turns off as soon as field2 is emptied, so it needs both
// fields filled.
TEST_F(Window, GoFollowsBothFileFields) {
    field1.setText("a.pov");
    EXPECT_TRUE(go.isEnabled());
    testing::typeOver(field2, "");
    EXPECT_FALSE(go.isEnabled());
    testing::typeOver(field2, "b.sqz");
    EXPECT_TRUE(go.isEnabled());
}

TEST_F(Window, TheOutputKindRenamesTheOutputAndSwitchesExtraCompression) {
    // The extra box is marked first, so the loop can check that switching the kind never clears
    // the mark.
    field1.setText("a.pov");
    extra.click();
    struct Step {
        int item;
        const char* output;
        bool extraEnabled;
    };
    for (Step step :
         {Step{1, "a.inc", false}, Step{0, "a.sqz", true}, Step{2, "a.inc", false}, Step{0, "a.sqz", true}}) {
        SCOPED_TRACE(step.item);
        radioItem(form, "RadioGroup2", step.item).click();
        EXPECT_EQ(field2.text(), step.output);
        EXPECT_EQ(extra.isEnabled(), step.extraEnabled);
        EXPECT_TRUE(extra.isChecked()); // the mark stays; it counts only for SQZ output
    }
}

// Patches have no flat triangles to smooth: the box and its edit go dead,
// and the box keeps its mark for when meshes or SQZ come back.
TEST_F(Window, TheInputKindSwitchesSmoothing) {
    auto& smooth = control<QCheckBox>(form, "CheckBox9");
    auto& angle = control<QLineEdit>(form, "SmoothEdit");
    struct Step {
        int item;
        bool checked;
        bool boxEnabled;
        bool editEnabled;
    };
    // Item 1 disables both controls whatever the mark. Items 0 and 2 enable the box, and they
    // enable the edit only when the box is marked.
    const Step steps[] = {{1, true, false, false},  {0, true, true, true},   {2, true, true, true},
                          {1, false, false, false}, {2, false, true, false}, {0, false, true, false}};
    for (Step step : steps) {
        SCOPED_TRACE(std::to_string(step.item) + (step.checked ? " checked" : " unchecked"));
        // setChecked works even on a disabled box, so the mark is set before the input kind
        // changes.
        smooth.setChecked(step.checked);
        radioItem(form, "RadioGroup1", step.item).click();
        EXPECT_EQ(smooth.isEnabled(), step.boxEnabled);
        EXPECT_EQ(angle.isEnabled(), step.editEnabled);
        EXPECT_EQ(smooth.isChecked(), step.checked);
    }
}

// A letter marked with '&' in two captions would make Alt and that letter
// reach only one of the controls.
TEST_F(Window, AcceleratorsAreDistinct) {
    std::vector<QChar> letters;
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
        const QString caption = button->text();
        // Only the first '&' of a caption is read. A caption that ends in '&' gives no letter.
        // Letters are lowered, so 'X' and 'x' count as the same.
        const qsizetype mark = caption.indexOf('&');
        if (mark >= 0 && mark + 1 < caption.size())
            letters.push_back(caption[mark + 1].toLower());
    }
    // Eleven marked captions are expected: the eight marked check boxes in the start table, plus
    // Quit, Cancel and Fit.
    ASSERT_EQ(letters.size(), 11u);
    for (std::size_t i = 0; i < letters.size(); ++i)
        for (std::size_t j = i + 1; j < letters.size(); ++j)
            EXPECT_NE(letters[i], letters[j]) << QString(letters[i]).toStdString();
}

TEST_F(Window, CheckBoxesEnableTheirNumberEdits) {
    const std::pair<const char*, const char*> pairs[] = {{"CheckBox1", "RoundEdit"},
                                                         {"CheckBox2", "EpsilonEdit"},
                                                         {"CheckBox3", "NormalizeEdit"},
                                                         {"CheckBox4", "OptimizeEdit"},
                                                         {"CheckBox9", "SmoothEdit"}};
    for (auto [box, edit] : pairs) {
        SCOPED_TRACE(box);
        // The first click marks the box and enables the edit. The second click unmarks it and
        // disables the edit, so each pair ends as it started.
        control<QCheckBox>(form, box).click();
        EXPECT_TRUE(control<QLineEdit>(form, edit).isEnabled());
        control<QCheckBox>(form, box).click();
        EXPECT_FALSE(control<QLineEdit>(form, edit).isEnabled());
    }
}

// One cleaning case: the box that enables the edit, the edit, what is typed, and what the edit
// must hold once editing ends.
struct ExitCase {
    const char* box;
    const char* edit;
    const char* typed;
    const char* cleaned;
};

TEST_F(Window, LeavingANumberEditCleansIt) {
    // Cleaning drops a minus sign ("-3" gives "3") and drops letters from digits ("1a2b" gives
    // "12"). It puts back the default for empty text or text with no number ("abc" gives
    // "0.00001"). It keeps a valid number such as "1e-5" or "22.5" as typed.
    const ExitCase cases[] = {
        {"CheckBox1", "RoundEdit", "-3", "3"},          {"CheckBox1", "RoundEdit", "", "5"},
        {"CheckBox1", "RoundEdit", "1a2b", "12"},       {"CheckBox2", "EpsilonEdit", "1e-5", "1e-5"},
        {"CheckBox2", "EpsilonEdit", "abc", "0.00001"}, {"CheckBox3", "NormalizeEdit", "-2", "2"},
        {"CheckBox3", "NormalizeEdit", "", "10"},       {"CheckBox4", "OptimizeEdit", "-0.001", "0.001"},
        {"CheckBox9", "SmoothEdit", "", "60"},          {"CheckBox9", "SmoothEdit", "-45", "45"},
        {"CheckBox9", "SmoothEdit", "x", "60"},         {"CheckBox9", "SmoothEdit", "22.5", "22.5"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " \"" + c.typed + "\"");
        auto& box = control<QCheckBox>(form, c.box);
        auto& edit = control<QLineEdit>(form, c.edit);
        // The box is marked first because a disabled edit takes no typed keys; the ASSERT then
        // confirms the text arrived before Enter is pressed.
        box.setChecked(true);
        testing::typeOver(edit, c.typed);
        ASSERT_EQ(edit.text(), c.typed);
        // Return ends editing, and that is when the edit is cleaned.
        testing::pressEnter(edit);
        EXPECT_EQ(edit.text(), c.cleaned);
    }
}

TEST_F(Window, BrowseFillsTheFieldsWithTheFilterOfTheChosenKind) {
    auto& browseInput = control<QPushButton>(form, "Button1");
    auto& browseOutput = control<QPushButton>(form, "Button2");
    dialogs.chosenFile = "/scenes/chair.pov";
    // Choosing "chair.pov" for the input fills both fields, and the output name is derived with
    // ".sqz".
    browseInput.click();
    EXPECT_EQ(field1.text(), "/scenes/chair.pov");
    EXPECT_EQ(field2.text(), "/scenes/chair.sqz");

    radioItem(form, "RadioGroup1", 2).click();
    radioItem(form, "RadioGroup2", 1).click();
    // chosenFile still holds chair.pov here. This request matters only for the filter it records,
    // which is now the SQZ one because the input kind changed.
    browseInput.click();
    dialogs.chosenFile = "/scenes/other.inc";
    browseOutput.click();
    EXPECT_EQ(field2.text(), "/scenes/other.inc");
    dialogs.chosenFile = ""; // cancelled: nothing changes
    browseOutput.click();
    EXPECT_EQ(field2.text(), "/scenes/other.inc");
    radioItem(form, "RadioGroup2", 0).click();
    browseOutput.click();

    // All five requests appear in click order, the cancelled one included: the dialog is asked
    // even when it returns nothing. Each filter follows the kind chosen when its button was
    // clicked.
    const std::vector<std::pair<std::string, FileFilter>> expected = {{"Input File", FileFilter::PovRay},
                                                                      {"Input File", FileFilter::Sqz},
                                                                      {"Output File", FileFilter::PovRay},
                                                                      {"Output File", FileFilter::PovRay},
                                                                      {"Output File", FileFilter::Sqz}};
    std::vector<std::pair<std::string, FileFilter>> requests;
    for (const auto& request : dialogs.openRequests)
        requests.emplace_back(request.title, request.filter);
    EXPECT_EQ(requests, expected);
    // Mesh files are offered for reading only, after the filters both share.
    for (const auto& request : dialogs.openRequests) {
        const bool input = request.title == "Input File";
        // Input dialogs list four filters and output dialogs three; the last filter tells the two
        // apart.
        ASSERT_EQ(request.filters.size(), input ? 4u : 3u) << request.title;
        EXPECT_EQ(request.filters.back(), input ? "Mesh files (*.obj *.stl *.ply *.off *.gltf *.glb)" : "All Files (*)");
    }
}

TEST_F(Window, ClearEmptiesThePaneAndQuitClosesTheWindow) {
    control<QPlainTextEdit>(form, "Memo1").appendPlainText("line");
    control<QPushButton>(form, "Button3").click();
    // memoLines gives no lines for an empty pane, so an empty vector shows Clear removed
    // everything.
    EXPECT_TRUE(testing::memoLines(form).empty());

    form.show();
    QTest::keyClick(&form, Qt::Key_Escape); // only Quit and the close box end it
    EXPECT_TRUE(form.isVisible());
    control<QPushButton>(form, "QuitButton").click();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace didodadud
