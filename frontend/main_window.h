#pragma once

#include "frontend/control_lock.h"
#include "frontend/control_rules.h"
#include "frontend/run_arguments.h"

#include <QDialog>
#include <QPointer>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMimeData;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QResizeEvent;

namespace didodadud {

class BackgroundRun;
class MemoSink;
class ModelView;
class RunProgress;
class UserDialogs;

// The main window, Form1: every setting of a conversion as a control, and Go,
// which runs the converter in this process, on a thread of its own, and shows
// its messages in Memo1 and its progress on ProgressBar1. While a run is on,
// the settings and Go are disabled; Cancel stops the run, and Quit stops it
// and closes the window once it ended. Beside the controls, ModelView shows
// the objects the last run wrote, ViewLine what they hold, and FitButton
// fits them in view; a run that failed leaves the view empty. The controls
// carry their form names as object names. A dialog, so that Enter presses
// the default button Go. Files dropped on it name the input. The window may
// grow: the view and the pane take the room.
class TForm1 : public QDialog {
    Q_OBJECT

  public:
    // `dialogs` asks the user; it must outlive the window.
    explicit TForm1(UserDialogs& dialogs, QWidget* parent = nullptr);
    // A run still going is cancelled and waited for.
    ~TForm1() override;

    // From Go until runFinished.
    bool runInProgress() const;

  signals:
    // A run ended and its closing line is in Memo1; the controls are back.
    void runFinished();

  protected:
    // Escape would close a dialog; this window stays until it is quit.
    // During a run, Escape cancels it.
    void keyPressEvent(QKeyEvent* event) override;
    // Closing during a run cancels it and closes once it ended.
    void closeEvent(QCloseEvent* event) override;
    // A drop of files from a file manager sets Field1 to the first of them,
    // wherever on the window it lands.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void createControls();
    void createFileRows();
    void createKindGroups();
    void createNumberOptions();
    void createOtherOptions();
    void createRunControls();
    void createProgressRow();
    void createViewColumn();
    void placeGrowingControls();
    void showRunScene(int status);
    void connectHandlers();
    void takeDropsOnEdits();
    void connectNumberOption(QCheckBox* box, QLineEdit* edit, std::string_view fallback);

    void button1Click();
    void button2Click();
    void field1Change();
    void field2Change();
    void radioGroup1Click();
    void radioGroup2Click();
    void roundEditExit();
    void numberEditExit(QLineEdit* edit, std::string_view fallback);
    void goButtonClick();
    void cancelButtonClick();

    InputKind inputKind() const;
    OutputKind outputKind() const;
    ControlStates controlStates() const;
    void cleanNumberEdits();
    bool filesConfirmed(const ControlStates& states);
    QString fileToTake(const QMimeData* data) const;
    void startRun(const std::vector<std::string>& args);
    void runEnded(int status, const QString& failure);
    QList<QWidget*> settingControls() const;
    void restoreFocus(QWidget* focused);

    UserDialogs& dialogs_;
    FileFilter inputFilter_ = FileFilter::PovRay;
    FileFilter outputFilter_ = FileFilter::Sqz;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Field1 = nullptr;
    QLineEdit* Field2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QGroupBox* RadioGroup2 = nullptr;
    QButtonGroup* inputItems_ = nullptr;
    QButtonGroup* outputItems_ = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QCheckBox* CheckBox6 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QCheckBox* CheckBox8 = nullptr;
    QCheckBox* CheckBox9 = nullptr;
    QLineEdit* RoundEdit = nullptr;
    QLineEdit* EpsilonEdit = nullptr;
    QLineEdit* NormalizeEdit = nullptr;
    QLineEdit* OptimizeEdit = nullptr;
    QLineEdit* SmoothEdit = nullptr;
    QLineEdit* Edit5 = nullptr;
    QPushButton* GoButton = nullptr;
    QPushButton* QuitButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    ModelView* View = nullptr;
    QLabel* ViewLine = nullptr;
    QPushButton* FitButton = nullptr;
    std::string runInput_; // the input of the run going or last run
    std::unique_ptr<MemoSink> sink_;
    std::unique_ptr<RunProgress> progress_;
    ControlLock lock_;
    QPointer<QWidget> focusBeforeRun_;
    bool closeAfterRun_ = false;
    // Last, so that a run still going ends before what it reports to goes.
    std::unique_ptr<BackgroundRun> run_;
};

} // namespace didodadud
