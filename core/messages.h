#pragma once

#include "core/settings.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace trevla {

// Receives the complete lines of the engine's messages, in order.
class MessageSink {
  public:
    virtual ~MessageSink() = default;
    // `line` is one line without its newline; empty for an empty line.
    virtual void appendLine(std::string_view line) = 0;
};

// Installs the program's one sink; nullptr restores the standard error sink.
void setMessageSink(MessageSink* sink);

// One argument of a message. Formatting is our own and ignores the C locale,
// so numbers read the same whatever the locale of the process.
class MessageArg {
  public:
    enum class Kind { Text, Signed, Unsigned, Real, Character };

    MessageArg(const char* text) : kind_(Kind::Text), text_(text) {}
    MessageArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    MessageArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    MessageArg(char c) : kind_(Kind::Character), unsigned_(static_cast<unsigned char>(c)) {}
    MessageArg(int v) : kind_(Kind::Signed), signed_(v) {}
    MessageArg(long v) : kind_(Kind::Signed), signed_(v) {}
    MessageArg(long long v) : kind_(Kind::Signed), signed_(v) {}
    MessageArg(unsigned v) : kind_(Kind::Unsigned), unsigned_(v) {}
    MessageArg(unsigned long v) : kind_(Kind::Unsigned), unsigned_(v) {}
    MessageArg(unsigned long long v) : kind_(Kind::Unsigned), unsigned_(v) {}
    MessageArg(double v) : kind_(Kind::Real), real_(v) {}

    // Appends the argument as the conversion letter (s, u, d, i, c or g) with
    // the given precision (-1 for the default) asks.
    void appendTo(std::string& out, char conversion, int precision) const;

  private:
    Kind kind_;
    std::string_view text_;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    double real_ = 0.0;
};

// Formats a printf-style message (%s, %u, %d, %i, %c, %g, %.Ng, %%) into the
// message buffer and hands every completed line to the sink.
void formatMessage(std::string_view format, std::span<const MessageArg> args);

// Progress and information; silenced by the quiet option.
template <typename... Args> void printMessage(std::string_view format, const Args&... args) {
    if (settings.quiet)
        return;
    const std::array<MessageArg, sizeof...(Args)> list{MessageArg(args)...};
    formatMessage(format, list);
}

// Errors; never silenced. Every call is counted (see reportedErrorCount).
void countReportedError();
template <typename... Args> void reportError(std::string_view format, const Args&... args) {
    countReportedError();
    const std::array<MessageArg, sizeof...(Args)> list{MessageArg(args)...};
    formatMessage(format, list);
}

// The one form of a fault at a place in the input: "Error at line N: " (a
// line of text) or "Error at byte N: " (an offset into binary data), then the
// message. Each reports an error and returns false, for a reader to return.
template <typename... Args> bool reportLineError(unsigned line, std::string_view format, const Args&... args) {
    reportError("Error at line %u: ", line);
    const std::array<MessageArg, sizeof...(Args)> list{MessageArg(args)...};
    formatMessage(format, list);
    return false;
}
template <typename... Args> bool reportByteError(std::uint64_t offset, std::string_view format, const Args&... args) {
    reportError("Error at byte %u: ", offset);
    const std::array<MessageArg, sizeof...(Args)> list{MessageArg(args)...};
    formatMessage(format, list);
    return false;
}

// How many errors have been reported since the program started; a run
// compares the figure before and after to know whether it failed.
std::uint64_t reportedErrorCount();

} // namespace trevla
