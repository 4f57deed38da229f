#pragma once

#include <cstdint>
#include <ostream>

namespace trevla {

// Room a formatted number needs in a buffer.
constexpr int numberRoom = 32;

// Formats a real as C's %.12g writes it, whatever the C locale; returns the
// end of the text.
char* formatReal(char* at, double value);
// Formats an integer in plain decimal; returns the end of the text.
char* formatInteger(char* at, std::int64_t value);

// Room three coordinates with their commas need.
constexpr int coordinatesRoom = 3 * (numberRoom + 1);

// Formats "x,y,z"; returns the end of the text.
char* formatCoordinates(char* at, double x, double y, double z);

// Writes the text between begin and end straight to the stream's buffer, in
// one piece; the buffer remembers a failed write.
void writeText(std::ostream& out, const char* begin, const char* end);
// Writes a value and the comma that follows every SQZ value.
void writeRealValue(std::ostream& out, double value);
void writeIntegerValue(std::ostream& out, std::int64_t value);

// Every line break of every writer: a newline, then the stream's buffer is
// flushed.
void endLine(std::ostream& out);

} // namespace trevla
