#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace didodadud {

// Disables controls for a while and then gives each back its own state: a
// control that was disabled before stays disabled after. A disabled control
// takes no click, key or drop, so nothing done to it in the meantime acts
// later.
class ControlLock {
  public:
    void lock(const QList<QWidget*>& controls);
    void release();

  private:
    std::vector<QPointer<QWidget>> locked_;
};

} // namespace didodadud
