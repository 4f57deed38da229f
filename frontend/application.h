#pragma once

class QApplication;

namespace didodadud {

// Names the application and gives it the one style the window's fixed pixel
// layout was checked with; other styles draw larger boxes and frames.
void prepareApplication(QApplication& application);

} // namespace didodadud
