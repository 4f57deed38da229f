#pragma once

#include "core/messages.h"

class QPlainTextEdit;

namespace didodadud {

// Shows the converter's messages in a text pane: while it lives it is the
// converter's one message sink. The pane is repainted after every line
// because a run blocks the window's thread: without it the user would see
// nothing until the run ends. No events are processed, so nothing the user
// does reaches the window during a run.
class MemoSink : public trevla::MessageSink {
  public:
    explicit MemoSink(QPlainTextEdit& memo);
    ~MemoSink() override;
    MemoSink(const MemoSink&) = delete;
    MemoSink& operator=(const MemoSink&) = delete;

    void appendLine(std::string_view line) override;

  private:
    QPlainTextEdit& memo_;
};

} // namespace didodadud
