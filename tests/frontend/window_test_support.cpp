/*
 * Implements the helpers the window tests share. RecordingDialogs logs every dialog request and
 * answers it from fields the test sets. Other helpers find radio items, read Memo1's lines, and
 * simulate typing, Enter, drag and drop, and waiting for a run to end. HeldInput is a named pipe
 * the test keeps open, so a run reading it waits until the test writes. Its release waits until
 * the run has opened the pipe, then writes and closes it so the run meets the end of its input.
 */
#include "window_test_support.h"

#include "core/input_window.h"
#include "frontend/main_window.h"

#include <QApplication>
#include <QDropEvent>
#include <QEventLoop>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace didodadud::testing {

QString RecordingDialogs::openFileName(QWidget*, const QString& title, std::span<const std::string_view> filters,
                                       FileFilter& filter) {
    // The filter is recorded as it was on entry and is never changed. The filter names are kept as
    // views into the caller's strings, not as copies.
    openRequests.push_back({title.toStdString(), filter, {filters.begin(), filters.end()}});
    return chosenFile;
}

void RecordingDialogs::inform(QWidget*, const QString& text) {
    informed.push_back(text.toStdString());
}

bool RecordingDialogs::confirm(QWidget*, const QString& text) {
    confirmed.push_back(text.toStdString());
    return answer;
}

QRadioButton& radioItem(QWidget& form, const char* group, int item) {
    const QList<QRadioButton*> items = control<QWidget>(form, group).findChildren<QRadioButton*>();
    // An index past the group's buttons throws, so a test fails with the group's name instead of
    // reading out of range.
    if (item >= items.size())
        throw std::runtime_error(std::string("no item in ") + group);
    return *items.at(item);
}

std::vector<std::string> memoLines(QWidget& form) {
    const QString text = control<QPlainTextEdit>(form, "Memo1").toPlainText();
    std::vector<std::string> lines;
    // Empty text gives no lines instead of one empty line. Text that ends in '\n' still gives a
    // final empty line.
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

void typeOver(QLineEdit& edit, const QString& text) {
    edit.selectAll();
    // After selectAll, Delete clears the edit; typing an empty string would leave the old text
    // selected.
    if (text.isEmpty())
        QTest::keyClick(&edit, Qt::Key_Delete);
    else
        QTest::keyClicks(&edit, text);
}

void pressEnter(QWidget& widget) {
    QTest::keyClick(&widget, Qt::Key_Return);
}

bool dropOn(QWidget& target, const QMimeData& data) {
    // Both events are aimed at the widget's centre. The drag-enter event takes a QPoint, while the
    // drop event takes the QPointF.
    const QPointF middle = QRectF(target.rect()).center();
    QDragEnterEvent enter(middle.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    // A widget that refuses the drag-enter event never gets the drop, as with a real drag.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

void setFiles(QMimeData& data, const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data.setUrls(urls);
}

void waitForRun(TForm1& form) {
    QEventLoop ended;
    // The connection is made before runInProgress is asked, and the loop is entered only when a
    // run is going.
    QObject::connect(&form, &TForm1::runFinished, &ended, &QEventLoop::quit);
    if (form.runInProgress())
        ended.exec();
}

HeldInput::HeldInput(std::string path) : path_(std::move(path)) {
    // This fails when the path already exists or the pipe cannot be opened. Opening it read-write
    // keeps a writer on the pipe, so the reader does not see an end of input until release closes
    // it.
    if (mkfifo(path_.c_str(), 0600) != 0 || (descriptor_ = open(path_.c_str(), O_RDWR)) < 0)
        throw std::runtime_error("cannot make the pipe " + path_);
}

HeldInput::~HeldInput() {
    if (descriptor_ >= 0)
        close(descriptor_);
}

// How many descriptors of this process have `path` open.
long descriptorsOpenOn(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path);
    long count = 0;
    // Each entry of /proc/self/fd links to the file it has open. Errors are ignored, so an entry
    // that cannot be read counts as nothing.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ignored))
        count += std::filesystem::read_symlink(entry.path(), ignored) == target;
    return count;
}

void HeldInput::write(const std::string& text) {
    // A short write is treated as a failure, the same as an error.
    if (::write(descriptor_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write to the pipe " + path_);
}

// A run that reads to the end keeps the pipe open until it met the end.
void HeldInput::release(const std::string& text) {
    // Two descriptors mean the test's own one plus the run's. This polls every millisecond with no
    // time limit.
    while (descriptorsOpenOn(path_) < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    write(text);
    // Closing the last writer lets the run read to the end after the text.
    close(descriptor_);
    descriptor_ = -1;
}

// The pipe holds as much as the run's first block.
void HeldInput::passFirstBlock() {
    write(std::string(trevla::InputWindow::firstBlockSize, ' '));
}

} // namespace didodadud::testing
