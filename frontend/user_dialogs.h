#pragma once

#include "frontend/control_rules.h"

#include <QString>

class QWidget;

namespace didodadud {

// The modal questions the window asks. The window reaches them only through
// this interface, so it can be driven without anyone to answer a dialog.
class UserDialogs {
  public:
    virtual ~UserDialogs() = default;
    // A file name chosen in an open dialog with the given title and filters
    // (the first ones of fileFilters), which shows `filter` first and leaves
    // in it the filter the user chose last; empty when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& title, std::span<const std::string_view> filters,
                                 FileFilter& filter) = 0;
    // A message with an OK button.
    virtual void inform(QWidget* parent, const QString& text) = 0;
    // A question with Yes and No buttons; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
};

} // namespace didodadud
