/*
 * Draws and clears the one-line read progress on the terminal. Every draw and every message line
 * first erases what is shown, and shownLength_ keeps the width on screen so erase() knows how much
 * to blank.
 */
#include "cli/terminal_progress.h"

#include <string>

namespace trevla::cli {
namespace {

constexpr auto redrawInterval = std::chrono::milliseconds(250);

} // namespace

void TerminalProgress::advanced(std::uint64_t bytesRead, std::uint64_t size) {
    if (size < smallestShown)
        return;
    auto now = std::chrono::steady_clock::now();
    // The first draw happens at once, since nothing is shown yet; later draws wait 250 ms from the
    // last one.
    if (shownLength_ != 0 && now - lastDrawn_ < redrawInterval)
        return;
    lastDrawn_ = now;
    // Clamped so the figure never passes 100; size is at least 8 MiB here, so it is never 0. 12
    // MiB read of 48 gives "Reading: 25% of 48 MiB".
    std::uint64_t percent = (bytesRead >= size ? size : bytesRead) * 100 / size;
    std::string text = "Reading: ";
    text.append(std::to_string(percent)).append("% of ").append(std::to_string(size >> 20)).append(" MiB");
    erase();
    std::fputs(text.c_str(), terminal_);
    std::fflush(terminal_);
    shownLength_ = text.size();
}

void TerminalProgress::finished() {
    erase();
    std::fflush(terminal_);
}

void TerminalProgress::appendLine(std::string_view line) {
    erase();
    std::fwrite(line.data(), 1, line.size(), terminal_);
    std::fputc('\n', terminal_);
    std::fflush(terminal_);
}

// Overwrites the shown line with blanks and returns to its start.
void TerminalProgress::erase() {
    if (shownLength_ == 0)
        return;
    // A carriage return, a blank for every shown character, then a second carriage return.
    std::string blank(shownLength_ + 2, ' ');
    blank.front() = '\r';
    blank.back() = '\r';
    std::fputs(blank.c_str(), terminal_);
    shownLength_ = 0;
}

} // namespace trevla::cli
