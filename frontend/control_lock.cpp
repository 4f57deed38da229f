/*
 * Disables only the controls that are enabled and keeps them as guarded pointers, so release
 * re-enables just those, skipping any destroyed in between.
 */
#include "frontend/control_lock.h"

namespace didodadud {

void ControlLock::lock(const QList<QWidget*>& controls) {
    for (QWidget* control : controls)
        if (control->isEnabled()) {
            control->setEnabled(false);
            locked_.emplace_back(control);
        }
}

void ControlLock::release() {
    for (const QPointer<QWidget>& control : locked_)
        if (control)
            control->setEnabled(true);
    locked_.clear();
}

} // namespace didodadud
