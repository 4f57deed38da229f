#include "window_test_support.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

namespace didodadud::testing {

QString RecordingDialogs::openFileName(QWidget*, const QString& title, std::span<const std::string_view> filters,
                                       FileFilter& filter) {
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
    if (item >= items.size())
        throw std::runtime_error(std::string("no item in ") + group);
    return *items.at(item);
}

std::vector<std::string> memoLines(QWidget& form) {
    const QString text = control<QPlainTextEdit>(form, "Memo1").toPlainText();
    std::vector<std::string> lines;
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split('\n'))
        lines.push_back(line.toStdString());
    return lines;
}

void typeOver(QLineEdit& edit, const QString& text) {
    edit.selectAll();
    if (text.isEmpty())
        QTest::keyClick(&edit, Qt::Key_Delete);
    else
        QTest::keyClicks(&edit, text);
}

void pressEnter(QWidget& widget) {
    QTest::keyClick(&widget, Qt::Key_Return);
}

} // namespace didodadud::testing
