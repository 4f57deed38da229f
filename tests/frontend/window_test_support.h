#pragma once

#include "frontend/user_dialogs.h"

#include <QLineEdit>
#include <QWidget>

#include <stdexcept>
#include <string>
#include <vector>

class QRadioButton;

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

// Replaces an edit's text as a user does: select everything, then type.
void typeOver(QLineEdit& edit, const QString& text);

// Ends editing an edit the way Enter does.
void pressEnter(QWidget& widget);

} // namespace didodadud::testing
