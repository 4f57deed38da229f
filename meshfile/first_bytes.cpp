/*
 * Tests the first bytes of an input for each format's mark, skipping leading blanks only where a
 * format allows them. No test reads past the bytes it is given.
 */
#include "meshfile/first_bytes.h"

namespace trevla {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

// The first word of the text, after blanks.
std::string_view firstWord(std::string_view text) {
    text = withoutLeadingBlanks(text);
    std::size_t end = 0;
    while (end < text.size() && !isBlank(text[end]))
        ++end;
    return text.substr(0, end);
}

} // namespace

bool looksLikeObj(std::string_view head) {
    for (std::size_t start = 0; start < head.size();) {
        // When no newline follows, find returns npos and the subtraction makes substr take the
        // rest of the text, so a last line cut short is still tested. start then passes the size,
        // which ends the loop.
        const std::string_view line = head.substr(start, head.find('\n', start) - start);
        if (line.starts_with("v ") || line.starts_with("f "))
            return true;
        start += line.size() + 1;
    }
    return false;
}

bool looksLikeStl(std::string_view head) {
    return withoutLeadingBlanks(head).starts_with("solid");
}

bool looksLikePly(std::string_view head) {
    // The byte after "ply" must end the line, so a first word such as "plyx" is refused.
    return head.starts_with("ply") && (head.size() == 3 || head[3] == '\n' || head[3] == '\r');
}

bool looksLikeOff(std::string_view head) {
    const std::string_view word = firstWord(head);
    // Up to four letters may come before "OFF", each one of S, T, C, N, 4 or n. "STOFF" leaves the
    // prefix "ST", which passes, and "OFF" alone leaves an empty prefix, which passes too.
    if (!word.ends_with("OFF") || word.size() > 7)
        return false;
    return word.substr(0, word.size() - 3).find_first_not_of("STCN4n") == std::string_view::npos;
}

bool looksLikeGltf(std::string_view head) {
    return withoutLeadingBlanks(head).starts_with('{') && head.find("\"asset\"") != std::string_view::npos;
}

bool looksLikeGlb(std::string_view head) {
    return head.starts_with("glTF");
}

} // namespace trevla
