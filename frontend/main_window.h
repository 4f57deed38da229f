#pragma once

#include "frontend/control_rules.h"
#include "frontend/run_arguments.h"

#include <QDialog>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace didodadud {

class MemoSink;
class ReadingProgress;
class UserDialogs;

// The main window, Form1: every setting of a conversion as a control, and Go,
// which runs the converter in this process and shows its messages in Memo1.
// The controls carry their form names as object names. A dialog, so that
// Enter presses the default button Go. Files dropped on it name the input.
class TForm1 : public QDialog {
    Q_OBJECT

  public:
    // `dialogs` asks the user; it must outlive the window.
    explicit TForm1(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

  protected:
    // Escape would close a dialog; this window stays until it is quit.
    void keyPressEvent(QKeyEvent* event) override;
    // A drop of files from a file manager sets Field1 to the first of them,
    // wherever on the window it lands.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void createControls();
    void createFileRows();
    void createKindGroups();
    void createNumberOptions();
    void createOtherOptions();
    void createRunControls();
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

    InputKind inputKind() const;
    OutputKind outputKind() const;
    ControlStates controlStates() const;
    void cleanNumberEdits();
    bool filesConfirmed(const ControlStates& states);
    int runGuarded(const std::vector<std::string>& args);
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
    QPlainTextEdit* Memo1 = nullptr;
    QProgressBar* ReadingBar = nullptr;
    std::unique_ptr<MemoSink> sink_;
    std::unique_ptr<ReadingProgress> progress_;
};

} // namespace didodadud
