#include "frontend/main_window.h"

#include "frontend/background_run.h"
#include "frontend/memo_sink.h"
#include "frontend/number_fields.h"
#include "frontend/output_name.h"
#include "frontend/qt_text.h"
#include "frontend/run_progress.h"
#include "frontend/user_dialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace didodadud {
namespace {

const char* const cantOpenInputText = "Can't open input file.";
const char* const outputExistsText = "Output file exists. Do you want to overwrite it?.";

NumberOption numberOption(const QCheckBox* box, const QLineEdit* edit) {
    return {box->isChecked(), toText(edit->text())};
}

// Changes the text only when it differs, so an edit the user left clean
// keeps its cursor and its undo history.
void replaceText(QLineEdit* edit, const std::string& cleaned) {
    const QString text = fromText(cleaned);
    if (edit->text() != text)
        edit->setText(text);
}

bool canOpenForReading(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly);
}

// Asked of the file system rather than by opening the file: a file that
// exists but cannot be read must still not be overwritten without asking, as
// the window always passes -y.
bool fileExists(const std::string& name) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::path(name), ignored);
}

// The first local file among dropped data; empty when it holds none.
QString droppedFile(const QMimeData* data) {
    if (!data)
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

bool isDragOrDrop(const QEvent* event) {
    return event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop;
}

} // namespace

TForm1::TForm1(UserDialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    createControls();
    connectHandlers();
    takeDropsOnEdits();
    sink_ = std::make_unique<MemoSink>(*Memo1);
    progress_ = std::make_unique<RunProgress>(*ProgressBar1);
    run_ = std::make_unique<BackgroundRun>(*sink_, *progress_);
    connect(run_.get(), &BackgroundRun::ended, this, &TForm1::runEnded);
}

TForm1::~TForm1() = default;

void TForm1::keyPressEvent(QKeyEvent* event) {
    if (!event->matches(QKeySequence::Cancel)) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (runInProgress())
        run_->cancel();
}

// During a run the input stays as the run found it.
QString TForm1::fileToTake(const QMimeData* data) const {
    return runInProgress() ? QString() : droppedFile(data);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!fileToTake(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString name = fileToTake(event->mimeData());
    if (name.isEmpty())
        return;
    event->acceptProposedAction();
    Field1->setText(name);
}

// An edit would take a dropped file as text to insert; a file names the input
// wherever it is dropped, other text is left to the edit.
void TForm1::takeDropsOnEdits() {
    setAcceptDrops(true);
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (!isDragOrDrop(event) || fileToTake(static_cast<QDropEvent*>(event)->mimeData()).isEmpty())
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::Drop)
        dropEvent(static_cast<QDropEvent*>(event));
    else
        static_cast<QDropEvent*>(event)->acceptProposedAction();
    return true;
}

void TForm1::connectHandlers() {
    connect(Button1, &QPushButton::clicked, this, &TForm1::button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::button2Click);
    connect(Field1, &QLineEdit::textChanged, this, &TForm1::field1Change);
    connect(Field2, &QLineEdit::textChanged, this, &TForm1::field2Change);
    connect(inputItems_, &QButtonGroup::idClicked, this, &TForm1::radioGroup1Click);
    connect(outputItems_, &QButtonGroup::idClicked, this, &TForm1::radioGroup2Click);
    connect(CheckBox1, &QCheckBox::toggled, RoundEdit, &QLineEdit::setEnabled);
    connect(RoundEdit, &QLineEdit::editingFinished, this, &TForm1::roundEditExit);
    connectNumberOption(CheckBox2, EpsilonEdit, epsilonDefault);
    connectNumberOption(CheckBox3, NormalizeEdit, normalizeDefault);
    connectNumberOption(CheckBox4, OptimizeEdit, optimizeDefault);
    connectNumberOption(CheckBox9, SmoothEdit, smoothDefault);
    connect(QuitButton, &QPushButton::clicked, this, &TForm1::close);
    connect(Button3, &QPushButton::clicked, Memo1, &QPlainTextEdit::clear);
    connect(GoButton, &QPushButton::clicked, this, &TForm1::goButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TForm1::cancelButtonClick);
}

void TForm1::connectNumberOption(QCheckBox* box, QLineEdit* edit, std::string_view fallback) {
    connect(box, &QCheckBox::toggled, edit, &QLineEdit::setEnabled);
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, fallback] { numberEditExit(edit, fallback); });
}

void TForm1::button1Click() {
    const QString name = dialogs_.openFileName(this, "Input File", inputDialogFilters, inputFilter_);
    if (!name.isEmpty())
        Field1->setText(name);
}

void TForm1::button2Click() {
    const QString name = dialogs_.openFileName(this, "Output File", outputDialogFilters, outputFilter_);
    if (!name.isEmpty())
        Field2->setText(name);
}

// Replaces whatever the user typed into Field2: the output name follows the
// input name on every change.
void TForm1::field1Change() {
    Field2->setText(fromText(deriveOutputName(toText(Field1->text()), outputKind())));
    field2Change();
}

void TForm1::field2Change() {
    GoButton->setEnabled(goEnabled(toText(Field1->text()), toText(Field2->text())));
}

// The smoothing box keeps its mark while patches are the input; its edit is
// live only while the box is both live and marked.
void TForm1::radioGroup1Click() {
    inputFilter_ = inputDialogFilter(inputKind());
    CheckBox9->setEnabled(smoothEnabled(inputKind()));
    SmoothEdit->setEnabled(CheckBox9->isEnabled() && CheckBox9->isChecked());
}

void TForm1::radioGroup2Click() {
    outputFilter_ = outputDialogFilter(outputKind());
    CheckBox8->setEnabled(extraCompressionEnabled(outputKind()));
    field1Change();
}

void TForm1::roundEditExit() {
    replaceText(RoundEdit, cleanRoundText(toText(RoundEdit->text())));
}

void TForm1::numberEditExit(QLineEdit* edit, std::string_view fallback) {
    replaceText(edit, cleanNumberText(toText(edit->text()), fallback));
}

InputKind TForm1::inputKind() const {
    return static_cast<InputKind>(inputItems_->checkedId());
}

OutputKind TForm1::outputKind() const {
    return static_cast<OutputKind>(outputItems_->checkedId());
}

ControlStates TForm1::controlStates() const {
    ControlStates states;
    states.input = inputKind();
    states.output = outputKind();
    states.round = numberOption(CheckBox1, RoundEdit);
    states.epsilon = numberOption(CheckBox2, EpsilonEdit);
    states.normalize = numberOption(CheckBox3, NormalizeEdit);
    states.optimize = numberOption(CheckBox4, OptimizeEdit);
    states.smooth = numberOption(CheckBox9, SmoothEdit);
    states.removeDegenerate = CheckBox5->isChecked();
    states.ignoreMeshKeyword = CheckBox7->isChecked();
    states.transformEachObject = CheckBox6->isChecked();
    states.extraCompression = CheckBox8->isChecked();
    states.inputName = toText(Field1->text());
    states.outputName = toText(Field2->text());
    states.transformations = toText(Edit5->text());
    return states;
}

// Enter presses Go without leaving the edit that has the focus, so Go cleans
// the number edits itself: Enter and a click must run the same vector.
void TForm1::cleanNumberEdits() {
    roundEditExit();
    numberEditExit(EpsilonEdit, epsilonDefault);
    numberEditExit(NormalizeEdit, normalizeDefault);
    numberEditExit(OptimizeEdit, optimizeDefault);
    numberEditExit(SmoothEdit, smoothDefault);
}

bool TForm1::filesConfirmed(const ControlStates& states) {
    if (!canOpenForReading(Field1->text())) {
        dialogs_.inform(this, cantOpenInputText);
        return false;
    }
    return !fileExists(states.outputName) || dialogs_.confirm(this, outputExistsText);
}

} // namespace didodadud
