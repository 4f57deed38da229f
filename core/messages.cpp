/*
 * Formats printf-style messages into one shared buffer and hands finished lines to the installed
 * sink, which is standard error unless another is set; it also counts reported errors.
 * formatMessage asks each MessageArg to append its own conversion. Only when the buffer ends in a
 * newline does deliverLines split it and send the lines, so a message built over several calls, as
 * reportLineError does, leaves as whole lines.
 */
#include "core/messages.h"

#include <charconv>
#include <iostream>

namespace trevla {
namespace {

class StandardErrorSink : public MessageSink {
  public:
    void appendLine(std::string_view line) override {
        std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
        std::cerr.put('\n');
        std::cerr.flush();
    }
};

StandardErrorSink standardErrorSink;
MessageSink* sink = &standardErrorSink;
std::string messageBuffer;
std::uint64_t errorCount = 0;

template <typename Number> void appendNumber(std::string& out, Number value) {
    // 24 characters hold any 64-bit integer with its sign, which needs at most 20.
    char text[24];
    auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void appendReal(std::string& out, double value, int precision) {
    char text[400];
    // A precision of -1 means the default of 6 significant digits.
    auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision < 0 ? 6 : precision);
    out.append(text, result.ptr);
}

void deliverLines() {
    std::string_view waiting = messageBuffer;
    std::size_t start = 0;
    for (std::size_t end = waiting.find('\n'); end != std::string_view::npos; end = waiting.find('\n', start)) {
        sink->appendLine(waiting.substr(start, end - start));
        start = end + 1;
    }
    // Clearing the whole buffer loses nothing, since formatMessage calls this only when the buffer
    // ends in a newline.
    messageBuffer.clear();
}

// Reads a conversion at format[p] (just behind the '%'): an optional
// precision and the letter. Returns the position behind it.
std::size_t readConversion(std::string_view format, std::size_t p, int& precision, char& letter) {
    precision = -1;
    if (p < format.size() && format[p] == '.') {
        precision = 0;
        for (++p; p < format.size() && format[p] >= '0' && format[p] <= '9'; ++p)
            precision = precision * 10 + (format[p] - '0');
    }
    // A '%' at the very end of the format reads as "%%", so it prints a lone '%'.
    letter = p < format.size() ? format[p] : '%';
    return p + 1;
}

} // namespace

void setMessageSink(MessageSink* newSink) {
    // Falling back here keeps sink from ever being null.
    sink = newSink ? newSink : &standardErrorSink;
}

void MessageArg::appendTo(std::string& out, char conversion, int precision) const {
    // %g prints any numeric kind as a real; text and characters print as 0.
    if (conversion == 'g') {
        double value = kind_ == Kind::Real       ? real_
                       : kind_ == Kind::Signed   ? static_cast<double>(signed_)
                       : kind_ == Kind::Unsigned ? static_cast<double>(unsigned_)
                                                 : 0.0;
        appendReal(out, value, precision);
        return;
    }
    // Any letter other than g prints the argument in its own kind, so %d of a double still prints
    // a real.
    switch (kind_) {
    case Kind::Text:
        out.append(text_);
        break;
    case Kind::Character:
        out.push_back(static_cast<char>(unsigned_));
        break;
    case Kind::Signed:
        appendNumber(out, signed_);
        break;
    case Kind::Unsigned:
        appendNumber(out, unsigned_);
        break;
    case Kind::Real:
        appendReal(out, real_, precision);
        break;
    }
}

void formatMessage(std::string_view format, std::span<const MessageArg> args) {
    std::size_t next = 0;
    for (std::size_t p = 0; p < format.size();) {
        if (format[p] != '%') {
            messageBuffer.push_back(format[p++]);
            continue;
        }
        int precision;
        char letter;
        p = readConversion(format, p + 1, precision, letter);
        if (letter == '%')
            messageBuffer.push_back('%');
        else if (next < args.size())
            args[next++].appendTo(messageBuffer, letter, precision);
    }
    if (!messageBuffer.empty() && messageBuffer.back() == '\n')
        deliverLines();
}

void countReportedError() {
    ++errorCount;
}

std::uint64_t reportedErrorCount() {
    return errorCount;
}

} // namespace trevla
