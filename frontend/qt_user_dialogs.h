#pragma once

#include "frontend/user_dialogs.h"

namespace didodadud {

// The questions asked with Qt's file dialog and message boxes.
class QtUserDialogs : public UserDialogs {
  public:
    QString openFileName(QWidget* parent, const QString& title, std::span<const std::string_view> filters,
                         FileFilter& filter) override;
    void inform(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
};

} // namespace didodadud
