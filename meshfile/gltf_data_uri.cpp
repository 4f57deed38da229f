#include "meshfile/gltf_data_uri.h"

#include "core/messages.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace trevla {
namespace {

// Walks JSON text just far enough to find the buffers' byteLength and uri:
// it reads strings and whole numbers and passes over every other value.
// The text has been checked for depth, so passing over recurses boundedly;
// a malformed text only ends the walk early.
class JsonWalk {
  public:
    explicit JsonWalk(std::string_view text) : text_(text) {}

    bool take(char c) {
        skipBlanks();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool sees(char c) {
        skipBlanks();
        return at_ < text_.size() && text_[at_] == c;
    }

    // A string, with its escapes resolved (\uXXXX as '?', which no URI
    // length counts).
    std::optional<std::string> string() {
        if (!take('"'))
            return std::nullopt;
        std::string value;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (c == '\\' && at_ < text_.size()) {
                c = text_[at_++];
                if (c == 'u') {
                    at_ += 4;
                    c = '?';
                }
            }
            value += c;
        }
        ++at_;
        return value;
    }

    std::optional<std::uint64_t> wholeNumber() {
        skipBlanks();
        std::uint64_t value = 0;
        std::size_t digits = 0;
        for (; at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])) && digits < 19; ++digits)
            value = value * 10 + static_cast<std::uint64_t>(text_[at_++] - '0');
        if (digits == 0 || (at_ < text_.size() && std::string_view(".eE0123456789").find(text_[at_]) != std::string_view::npos))
            return std::nullopt;
        return value;
    }

    bool skipValue() {
        if (sees('"'))
            return string().has_value();
        if (take('{')) {
            while (!take('}'))
                if (!string() || !take(':') || !skipValue() || (!take(',') && !sees('}')))
                    return false;
            return true;
        }
        if (take('[')) {
            while (!take(']'))
                if (!skipValue() || (!take(',') && !sees(']')))
                    return false;
            return true;
        }
        const std::size_t start = at_;
        while (at_ < text_.size() && std::string_view(",}] \t\r\n").find(text_[at_]) == std::string_view::npos)
            ++at_;
        return at_ > start;
    }

  private:
    void skipBlanks() {
        while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos)
            ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

struct BufferEntry {
    std::optional<std::uint64_t> byteLength;
    std::optional<std::string> uri;
};

// Reads one element of "buffers"; false when the text is malformed.
bool readBuffer(JsonWalk& walk, BufferEntry& buffer) {
    if (!walk.take('{'))
        return walk.skipValue();
    while (!walk.take('}')) {
        const std::optional<std::string> key = walk.string();
        if (!key || !walk.take(':'))
            return false;
        if (*key == "byteLength" && !walk.sees('"'))
            buffer.byteLength = walk.wholeNumber();
        else if (*key == "uri" && walk.sees('"'))
            buffer.uri = walk.string();
        else if (!walk.skipValue())
            return false;
        if (!walk.take(',') && !walk.sees('}'))
            return false;
    }
    return true;
}

// The bytes a base64 data: URI decodes to, read as the parser reads it: up
// to the first character that is not base64 (the padding among them).
std::uint64_t decodedLength(std::string_view uri) {
    const std::size_t comma = uri.find(',');
    if (comma == std::string_view::npos || uri.substr(0, comma).find(";base64") == std::string_view::npos)
        return 0;
    std::uint64_t characters = 0;
    for (std::size_t i = comma + 1;
         i < uri.size() && (std::isalnum(static_cast<unsigned char>(uri[i])) || uri[i] == '+' || uri[i] == '/'); ++i)
        ++characters;
    const std::uint64_t rest = characters % 4;
    return characters / 4 * 3 + (rest == 0 ? 0 : rest - 1);
}

// Checks one buffer; true when it reported a mismatch.
bool reportMismatch(const BufferEntry& buffer, unsigned index, const std::string& name) {
    if (!buffer.byteLength || !buffer.uri || !buffer.uri->starts_with("data:"))
        return false;
    const std::uint64_t held = decodedLength(*buffer.uri);
    if (held == *buffer.byteLength)
        return false;
    reportError("Error in %s: buffer %u has a byteLength of %u, but its data: URI holds %u bytes\n", name, index,
                *buffer.byteLength, held);
    return true;
}

// Reads the "buffers" array, reporting the first mismatch.
bool reportInBuffers(JsonWalk& walk, const std::string& name) {
    if (!walk.take('['))
        return false;
    for (unsigned index = 0; !walk.take(']'); ++index) {
        BufferEntry buffer;
        if (!readBuffer(walk, buffer))
            return false;
        if (reportMismatch(buffer, index, name))
            return true;
        if (!walk.take(',') && !walk.sees(']'))
            return false;
    }
    return false;
}

} // namespace

bool reportDataUriLength(std::string_view json, const std::string& name) {
    JsonWalk walk(json);
    if (!walk.take('{'))
        return false;
    while (!walk.take('}')) {
        const std::optional<std::string> key = walk.string();
        if (!key || !walk.take(':'))
            return false;
        if (*key == "buffers")
            return reportInBuffers(walk, name);
        if (!walk.skipValue() || (!walk.take(',') && !walk.sees('}')))
            return false;
    }
    return false;
}

} // namespace trevla
