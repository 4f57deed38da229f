/*
 * Asks the user through Qt: a file dialog whose selected filter is read from and written back to
 * the caller's FileFilter, and modal boxes, titled with the application name, that inform or ask
 * yes or no.
 */
#include "frontend/qt_user_dialogs.h"

#include "frontend/qt_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

namespace didodadud {
namespace {

QStringList nameFilters(std::span<const std::string_view> list) {
    QStringList filters;
    for (std::string_view filter : list)
        filters << fromText(filter);
    return filters;
}

} // namespace

// Any name is accepted, an existing file or not: the output dialog must take
// a new name, and a missing input is reported when Go is pressed.
QString QtUserDialogs::openFileName(QWidget* parent, const QString& title, std::span<const std::string_view> list,
                                    FileFilter& filter) {
    const QStringList filters = nameFilters(list);
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // FileFilter counts from 1 while the list counts from 0, so filter 1 selects the first name
    // filter.
    dialog.selectNameFilter(filters.at(static_cast<int>(filter) - 1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The user may have switched filters; the chosen one goes back to the caller, and a text found
    // nowhere in the list leaves filter unchanged.
    const qsizetype chosen = filters.indexOf(dialog.selectedNameFilter());
    if (chosen >= 0)
        filter = static_cast<FileFilter>(chosen + 1);
    return dialog.selectedFiles().constFirst();
}

void QtUserDialogs::inform(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtUserDialogs::confirm(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    return box.exec() == QMessageBox::Yes;
}

} // namespace didodadud
