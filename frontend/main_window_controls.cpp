// The controls of the main window and their places. The places follow the
// original form, widened where DejaVu Sans, the usual font on Debian, needs
// more room than the original font did: every caption must show whole. The
// view stands to the right of them; when the window grows, the view takes
// the room, and the pane grows downwards with the bar's row below it.

#include "frontend/main_window.h"

#include "frontend/model_view.h"
#include "frontend/number_fields.h"
#include "frontend/qt_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>

namespace didodadud {
namespace {

// The window's font and the pane's are sized in pixels, like the places: a
// size in points would grow with the screen's dots per inch while the
// controls kept their size.
constexpr int windowFontPixels = 10;
constexpr int memoFontPixels = 11;
constexpr int radioItemLeft = 8;

// The form's column of controls is as wide as the original form; the view
// stands beside it. Below the view, its line and the fit button share a row
// with the progress bar and Cancel.
constexpr int columnWidth = 385;
constexpr int gap = 8;
constexpr int viewLeft = columnWidth + gap;
constexpr int memoTop = 321;
constexpr int bottomRowHeight = 19;
constexpr int smallButtonWidth = 57;
constexpr QSize startingSize(881, 481);
constexpr QSize smallestSize(601, 481);

template <typename Control> Control* place(QWidget* parent, const char* name, QRect geometry) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setGeometry(geometry);
    return control;
}

// A label, check box or button with its caption.
template <typename Control>
Control* placeCaptioned(QWidget* parent, const char* name, QRect geometry, const char* caption) {
    auto* control = place<Control>(parent, name, geometry);
    control->setText(caption);
    return control;
}

// A push button that Return does not press, even while it has the focus:
// Return belongs to Go, the default button. Without this, Quit, which takes
// the focus while Go is disabled during a run, would answer the next Return.
QPushButton* placeButton(QWidget* parent, const char* name, QRect geometry, const char* caption) {
    auto* button = placeCaptioned<QPushButton>(parent, name, geometry, caption);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* placeNumberEdit(QWidget* parent, const char* name, QRect geometry, std::string_view initial) {
    auto* edit = place<QLineEdit>(parent, name, geometry);
    edit->setText(fromText(initial));
    edit->setEnabled(false);
    return edit;
}

// A titled group of radio buttons, numbered from 0 in `items`, the first
// selected. The items share the room inside the frame evenly; where the frame
// starts below the title is the style's to say.
QGroupBox* placeRadioGroup(QWidget* parent, const char* name, QRect geometry, const char* title,
                           const QStringList& captions, QButtonGroup*& items) {
    auto* group = place<QGroupBox>(parent, name, geometry);
    group->setTitle(title);
    group->ensurePolished();
    const QRect inside = group->contentsRect();
    const int itemHeight = inside.height() / static_cast<int>(captions.size());
    items = new QButtonGroup(group);
    for (int i = 0; i < captions.size(); ++i) {
        auto* item = new QRadioButton(captions[i], group);
        item->setGeometry(radioItemLeft, inside.top() + i * itemHeight, inside.right() - radioItemLeft, itemHeight);
        items->addButton(item, i);
    }
    items->button(0)->setChecked(true);
    return group;
}

QFont memoFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(memoFontPixels);
    return font;
}

} // namespace

void TForm1::createControls() {
    setObjectName("Form1");
    setWindowTitle("DidOdadud (trevla v2.1)");
    QFont windowFont = font();
    windowFont.setPixelSize(windowFontPixels);
    setFont(windowFont);
    setMinimumSize(smallestSize);
    createFileRows();
    createKindGroups();
    createNumberOptions();
    createOtherOptions();
    createRunControls();
    createViewColumn();
    resize(startingSize);
    placeGrowingControls();
}

void TForm1::createFileRows() {
    Label2 = placeCaptioned<QLabel>(this, "Label2", {8, 8, 58, 21}, "Input file:");
    Field1 = place<QLineEdit>(this, "Field1", {68, 8, 229, 21});
    Button1 = placeButton(this, "Button1", {304, 8, 75, 20}, "Browse...");
    Label3 = placeCaptioned<QLabel>(this, "Label3", {8, 32, 58, 21}, "Output file:");
    Field2 = place<QLineEdit>(this, "Field2", {68, 32, 229, 21});
    Button2 = placeButton(this, "Button2", {304, 32, 75, 20}, "Browse...");
}

void TForm1::createKindGroups() {
    RadioGroup1 = placeRadioGroup(
        this, "RadioGroup1", {8, 56, 209, 65}, "Input is a",
        {"POV-Ray file with triangle meshes", "POV-Ray file with bicubic patches", "SQZ file"}, inputItems_);
    RadioGroup2 = placeRadioGroup(this, "RadioGroup2", {224, 56, 153, 65}, "Output is a",
                                  {"SQZ file", "POV-Ray file", "UV-Pov mesh2"}, outputItems_);
}

void TForm1::createNumberOptions() {
    CheckBox1 = placeCaptioned<QCheckBox>(this, "CheckBox1", {8, 128, 126, 17}, "&Round values to the");
    RoundEdit = placeNumberEdit(this, "RoundEdit", {134, 126, 28, 21}, roundDefault);
    Label5 = placeCaptioned<QLabel>(this, "Label5", {165, 126, 54, 21}, "th decimal");
    CheckBox2 = placeCaptioned<QCheckBox>(this, "CheckBox2", {224, 128, 86, 17}, "Use &epsilon");
    EpsilonEdit = placeNumberEdit(this, "EpsilonEdit", {312, 128, 65, 21}, epsilonDefault);
    CheckBox3 = placeCaptioned<QCheckBox>(this, "CheckBox3", {8, 152, 205, 17}, "&Normalize normal vectors with size");
    NormalizeEdit = placeNumberEdit(this, "NormalizeEdit", {264, 152, 41, 21}, normalizeDefault);
    CheckBox4 = placeCaptioned<QCheckBox>(this, "CheckBox4", {8, 176, 253, 17},
                                          "&Optimize normal vectors with error tolerance");
    OptimizeEdit = placeNumberEdit(this, "OptimizeEdit", {264, 176, 41, 21}, optimizeDefault);
}

void TForm1::createOtherOptions() {
    CheckBox5 = placeCaptioned<QCheckBox>(this, "CheckBox5", {8, 200, 206, 17}, "Try to remove &degenerate triangles");
    CheckBox7 = placeCaptioned<QCheckBox>(this, "CheckBox7", {224, 200, 145, 17}, "Ignore keyword '&mesh'");
    CheckBox8 = placeCaptioned<QCheckBox>(this, "CheckBox8", {8, 224, 145, 17}, "Use e&xtra compression");
    CheckBox9 = placeCaptioned<QCheckBox>(this, "CheckBox9", {224, 224, 113, 17}, "&Smooth at angle");
    SmoothEdit = placeNumberEdit(this, "SmoothEdit", {339, 222, 38, 21}, smoothDefault);
    Label1 = placeCaptioned<QLabel>(this, "Label1", {8, 246, 86, 17}, "Transformations:");
    CheckBox6 = placeCaptioned<QCheckBox>(this, "CheckBox6", {128, 246, 153, 17}, "Transform independently");
    Edit5 = place<QLineEdit>(this, "Edit5", {8, 264, 369, 21});
    Edit5->setToolTip("For help about transformations, see trevla.txt");
}

void TForm1::createRunControls() {
    GoButton = placeButton(this, "GoButton", {72, 288, 105, 25}, "Go");
    GoButton->setDefault(true);
    GoButton->setEnabled(false);
    QuitButton = placeButton(this, "QuitButton", {208, 288, 105, 25}, "&Quit");
    Button3 = placeButton(this, "Button3", {328, 304, 57, 17}, "Clear");
    Memo1 = place<QPlainTextEdit>(this, "Memo1", {0, memoTop, columnWidth, 141});
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setFont(memoFont());
    createProgressRow();
}

// Below the pane, in a row of their own: the bar, shown during a long run,
// and Cancel, live during any run.
void TForm1::createProgressRow() {
    ProgressBar1 = place<QProgressBar>(this, "ProgressBar1", {0, 462, 324, bottomRowHeight});
    CancelButton = placeButton(this, "CancelButton", {328, 462, smallButtonWidth, bottomRowHeight}, "&Cancel");
    CancelButton->setEnabled(false);
}

void TForm1::createViewColumn() {
    View = new ModelView(this);
    View->setObjectName("ModelView");
    ViewLine = new QLabel(this);
    ViewLine->setObjectName("ViewLine");
    FitButton = placeButton(this, "FitButton", {}, "&Fit");
    connect(FitButton, &QPushButton::clicked, View, &ModelView::fit);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    placeGrowingControls();
}

// The pane and the view reach down to the bottom row; the view and its row
// reach to the right edge.
void TForm1::placeGrowingControls() {
    const int bottomRow = height() - bottomRowHeight;
    const int viewWidth = width() - viewLeft - gap;
    Memo1->setGeometry(0, memoTop, columnWidth, bottomRow - memoTop);
    ProgressBar1->move(0, bottomRow);
    CancelButton->move(columnWidth - smallButtonWidth, bottomRow);
    View->setGeometry(viewLeft, gap, viewWidth, bottomRow - gap - 4);
    ViewLine->setGeometry(viewLeft, bottomRow, viewWidth - smallButtonWidth - 4, bottomRowHeight);
    FitButton->setGeometry(width() - gap - smallButtonWidth, bottomRow, smallButtonWidth, bottomRowHeight);
}

} // namespace didodadud
