// A run of the main window: Go starts it on a thread of its own, and the
// window stays live for Cancel and Quit while every control that sets up a
// run is disabled.

#include "frontend/main_window.h"

#include "frontend/background_run.h"
#include "frontend/memo_sink.h"
#include "frontend/model_view.h"
#include "frontend/qt_text.h"
#include "frontend/user_dialogs.h"
#include "frontend/view_scene.h"
#include "frontend/view_summary.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace didodadud {

bool TForm1::runInProgress() const {
    return run_->running();
}

void TForm1::goButtonClick() {
    cleanNumberEdits();
    const ControlStates states = controlStates();
    if (!filesConfirmed(states))
        return;
    const std::vector<std::string> args = runArguments(states);
    sink_->appendLine(echoLine(args));
    runInput_ = states.inputName;
    startRun(args);
}

// The focus waits in the read-only pane, where keys do nothing: on a
// button, a blank would press it.
void TForm1::startRun(const std::vector<std::string>& args) {
    focusBeforeRun_ = focusWidget();
    Memo1->setFocus();
    lock_.lock(settingControls());
    CancelButton->setEnabled(true);
    run_->start(args);
}

void TForm1::cancelButtonClick() {
    run_->cancel();
}

// What an exception said is shown in a box, and the run counts as failed.
void TForm1::runEnded(int status, const QString& failure) {
    if (!failure.isEmpty())
        dialogs_.inform(this, failure);
    sink_->appendLine(closingLine(status));
    showRunScene(status);
    CancelButton->setEnabled(false);
    lock_.release();
    restoreFocus(focusBeforeRun_);
    emit runFinished();
    if (closeAfterRun_)
        close();
}

// The objects a successful run wrote, in the view and its line; nothing
// after a run that failed.
void TForm1::showRunScene(int status) {
    std::unique_ptr<ViewScene> scene = run_->takeScene();
    if (status != 0 || !scene) {
        View->clear();
        ViewLine->clear();
        ViewLine->setToolTip({});
        return;
    }
    // The line may be wider than the room under the view; its tip shows it whole.
    const QString line = fromText(viewSummary(scene->full.counts));
    ViewLine->setText(line);
    ViewLine->setToolTip(line);
    View->showScene(std::move(scene), runInput_);
}

// Every control but the pane, the bar, Quit and Cancel, and the view with
// its line and Fit, which show the last run's objects during the next.
QList<QWidget*> TForm1::settingControls() const {
    QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* live :
         std::initializer_list<QWidget*>{Memo1, ProgressBar1, QuitButton, CancelButton, View, ViewLine, FitButton})
        controls.removeOne(live);
    return controls;
}

// Back where the user had it, Go or a field, so the next Return runs again.
void TForm1::restoreFocus(QWidget* focused) {
    if (focused && focused->isEnabled())
        focused->setFocus();
}

// The window may go only once the run has ended, as the run reports to it;
// the run stops at its next checkpoint.
void TForm1::closeEvent(QCloseEvent* event) {
    if (!runInProgress()) {
        QDialog::closeEvent(event);
        return;
    }
    closeAfterRun_ = true;
    run_->cancel();
    event->ignore();
}

} // namespace didodadud
