#include "frontend/run_progress.h"

#include "frontend/qt_text.h"

#include <QMetaObject>
#include <QProgressBar>

namespace didodadud {
namespace {

void showReading(QProgressBar& bar, int percent) {
    bar.setFormat(fromText(stageText(RunStage::Reading)));
    bar.setValue(percent);
    bar.show();
}

// A stage without a measure leaves the bar empty, so that its text is not
// taken for a finished reading.
void showStage(QProgressBar& bar, RunStage stage) {
    bar.setFormat(fromText(stageText(stage)));
    bar.setValue(bar.minimum());
}

void hide(QProgressBar& bar) {
    bar.hide();
    bar.setValue(bar.minimum());
}

} // namespace

RunProgress::RunProgress(QProgressBar& bar) : bar_(bar) {
    bar_.setRange(0, 100);
    bar_.setFormat(fromText(stageText(RunStage::Reading)));
    bar_.hide();
}

void RunProgress::advanced(std::uint64_t bytesRead, std::uint64_t size) {
    if (size < smallestShown)
        return;
    const int percent = static_cast<int>((bytesRead >= size ? size : bytesRead) * 100 / size);
    if (percent == sentPercent_)
        return;
    sentPercent_ = percent;
    QMetaObject::invokeMethod(&bar_, [bar = &bar_, percent] { showReading(*bar, percent); });
}

// A stage after the reading changes what a bar read back to it would say,
// so the next report of the reading is sent whatever its percentage.
void RunProgress::entered(RunStage stage) {
    sentPercent_ = -1;
    QMetaObject::invokeMethod(&bar_, [bar = &bar_, stage] { showStage(*bar, stage); });
}

void RunProgress::finished() {
    sentPercent_ = -1;
    QMetaObject::invokeMethod(&bar_, [bar = &bar_] { hide(*bar); });
}

} // namespace didodadud
