#pragma once

#include "core/messages.h"

class QPlainTextEdit;

namespace didodadud {

// Shows lines in a text pane. A line from another thread, such as a run's,
// reaches the pane through the pane's event loop, after the lines before it.
class MemoSink : public trevla::MessageSink {
  public:
    explicit MemoSink(QPlainTextEdit& memo);

    void appendLine(std::string_view line) override;

  private:
    QPlainTextEdit& memo_;
};

} // namespace didodadud
