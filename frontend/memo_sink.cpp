/*
 * Appends message lines to a text pane, from any thread.
 */
#include "frontend/memo_sink.h"

#include "frontend/qt_text.h"

#include <QMetaObject>
#include <QPlainTextEdit>

namespace didodadud {

MemoSink::MemoSink(QPlainTextEdit& memo) : memo_(memo) {}

void MemoSink::appendLine(std::string_view line) {
    // The lambda owns the converted text, since the caller's view may be gone by the time it runs.
    QMetaObject::invokeMethod(&memo_, [memo = &memo_, text = fromText(line)] { memo->appendPlainText(text); });
}

} // namespace didodadud
