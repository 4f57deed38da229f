#include "frontend/memo_sink.h"

#include "frontend/qt_text.h"

#include <QPlainTextEdit>

namespace didodadud {

MemoSink::MemoSink(QPlainTextEdit& memo) : memo_(memo) {
    trevla::setMessageSink(this);
}

MemoSink::~MemoSink() {
    trevla::setMessageSink(nullptr);
}

void MemoSink::appendLine(std::string_view line) {
    memo_.appendPlainText(fromText(line));
    memo_.repaint();
}

} // namespace didodadud
