#pragma once

#include "frontend/user_dialogs.h"

#include <QLineEdit>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <vector>

class QMimeData;
class QRadioButton;

namespace didodadud {
class TForm1;
}

namespace didodadud::testing {

// Answers the window's questions as the test decides, and remembers them.
class RecordingDialogs : public UserDialogs {
  public:
    struct OpenRequest {
        std::string title;
        FileFilter filter;
        std::vector<std::string_view> filters;
    };

    QString openFileName(QWidget* parent, const QString& title, std::span<const std::string_view> filters,
                         FileFilter& filter) override;
    void inform(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;

    QString chosenFile;  // what every open dialog returns
    bool answer = false; // what every Yes/No box returns
    std::vector<OpenRequest> openRequests;
    std::vector<std::string> informed;
    std::vector<std::string> confirmed;
};

// The control with the given object name; throws when there is none.
template <typename Control> Control& control(QWidget& form, const char* name) {
    auto* found = form.findChild<Control*>(name);
    if (!found)
        throw std::runtime_error(std::string("no control ") + name);
    return *found;
}

// Item `item` (from 0) of a radio group.
QRadioButton& radioItem(QWidget& form, const char* group, int item);

// The lines of Memo1; none when it is empty.
std::vector<std::string> memoLines(QWidget& form);

// The pane's last line after a run that succeeded and after one that failed.
inline const std::string done = "Done. --------------------------------------------";
inline const std::string failed(50, '-');

// Replaces an edit's text as a user does: select everything, then type.
void typeOver(QLineEdit& edit, const QString& text);

// Ends editing an edit the way Enter does.
void pressEnter(QWidget& widget);

// Drags `data` onto `target` and drops it there, as a file manager does;
// true when the target accepted the drag.
bool dropOn(QWidget& target, const QMimeData& data);

// Gives the data the addresses of local files.
void setFiles(QMimeData& data, const QStringList& paths);

// Returns once the window's run has ended, its closing line in Memo1; at
// once when no run is going. The window's events are handled meanwhile.
void waitForRun(TForm1& form);

// A named pipe, for a run of this process to read as its input: the run
// waits for bytes at its first block until the test gives it some, so
// whatever a test does in between happens during the run.
class HeldInput {
  public:
    explicit HeldInput(std::string path);
    ~HeldInput();
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

    const std::string& path() const { return path_; }
    // Writes `text` and ends the input, once the run has opened the pipe
    // (its bytes last only while the pipe is open). For a run that reads to
    // the end; `text` must fit in the pipe (64 KiB), so writing never waits.
    void release(const std::string& text);
    // Writes a first block of blanks and leaves the input open: a run goes
    // on to the checkpoint before its next block, where a cancelled run
    // stops. Never waits, whether the run has stopped already or not.
    void passFirstBlock();

  private:
    void write(const std::string& text);

    std::string path_;
    int descriptor_ = -1; // open for reading and writing: no open of the pipe waits for a partner
};

} // namespace didodadud::testing
