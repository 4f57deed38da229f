#include "sqz/number_format.h"

#include <charconv>

namespace trevla {

char* formatReal(char* at, double value) {
    return std::to_chars(at, at + numberRoom, value, std::chars_format::general, 12).ptr;
}

char* formatInteger(char* at, std::int64_t value) {
    return std::to_chars(at, at + numberRoom, value).ptr;
}

char* formatCoordinates(char* at, double x, double y, double z) {
    at = formatReal(at, x);
    *at++ = ',';
    at = formatReal(at, y);
    *at++ = ',';
    return formatReal(at, z);
}

void writeText(std::ostream& out, const char* begin, const char* end) {
    if (std::streambuf* buffer = out.rdbuf())
        buffer->sputn(begin, end - begin);
}

void writeRealValue(std::ostream& out, double value) {
    char text[numberRoom + 1];
    char* end = formatReal(text, value);
    *end++ = ',';
    writeText(out, text, end);
}

void writeIntegerValue(std::ostream& out, std::int64_t value) {
    char text[numberRoom + 1];
    char* end = formatInteger(text, value);
    *end++ = ',';
    writeText(out, text, end);
}

void endLine(std::ostream& out) {
    if (std::streambuf* buffer = out.rdbuf()) {
        buffer->sputc('\n');
        buffer->pubsync();
    }
}

} // namespace trevla
