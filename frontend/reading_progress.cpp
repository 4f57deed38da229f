/*
 * Drives a percent bar while a large input is read, and hides it again when reading ends.
 */
#include "frontend/reading_progress.h"

#include <QProgressBar>

namespace didodadud {

ReadingProgress::ReadingProgress(QProgressBar& bar) : bar_(bar) {
    bar_.setRange(0, 100);
    bar_.setFormat("Reading: %p%");
    bar_.hide();
}

void ReadingProgress::advanced(std::uint64_t bytesRead, std::uint64_t size) {
    if (size < smallestShown)
        return;
    // Clamped so a count past size shows 100; for example, 4 MiB read of 16 MiB shows 25.
    const int percent = static_cast<int>((bytesRead >= size ? size : bytesRead) * 100 / size);
    if (bar_.isVisible() && bar_.value() == percent)
        return;
    bar_.setValue(percent);
    bar_.show();
    bar_.repaint();
}

void ReadingProgress::finished() {
    bar_.hide();
    bar_.setValue(0);
}

} // namespace didodadud
