/*
 * Checks how tokenExcerpt and shownFileName turn raw bytes into text fit to quote: tokenExcerpt
 * keeps up to 40 bytes, marks a cut with an ellipsis and shows control and non-ASCII bytes as \xNN
 * escapes, while shownFileName passes UTF-8 through and escapes only control bytes, 0x7f included.
 */
#include "parse/token_excerpt.h"

#include "core/shown_text.h"

#include <gtest/gtest.h>

namespace trevla {
namespace token_excerpt_test {

TEST(TokenExcerpt, CutsLongTokensAndShowsOtherBytesAsEscapes) {
    const std::string forty(40, '7');
    EXPECT_EQ(tokenExcerpt("12.5"), "12.5");
    EXPECT_EQ(tokenExcerpt(forty), forty);
    EXPECT_EQ(tokenExcerpt(forty + "8"), forty + "\u2026");
    EXPECT_EQ(tokenExcerpt(std::string(100'000'000, '9')), std::string(40, '9') + "\u2026");
    EXPECT_EQ(tokenExcerpt("a\nb\rc\td\x7f"), "a\\x0ab\\x0dc\\x09d\\x7f");
    EXPECT_EQ(tokenExcerpt("3\xef\xbf\xbd" "9"), "3\\xef\\xbf\\xbd9");
    // The cut counts input bytes, not characters: 39 letters plus the first byte of the two-byte é
    // make 40, so that lone byte is escaped before the ellipsis.
    EXPECT_EQ(tokenExcerpt(std::string(39, 'x') + "\xc3\xa9z"), std::string(39, 'x') + "\\xc3\u2026");
}

TEST(ShownFileName, EscapesOnlyControlCharacters) {
    EXPECT_EQ(shownFileName("still_life.pov"), "still_life.pov");
    EXPECT_EQ(shownFileName("st\xc3\xa4" "dte/k\xc3\xb6rper.obj"), "st\xc3\xa4" "dte/k\xc3\xb6rper.obj");
    EXPECT_EQ(shownFileName("two\nlines\x7f.sqz"), "two\\x0alines\\x7f.sqz");
    EXPECT_EQ(shownFileName("tab\there"), "tab\\x09here");
}

} // namespace token_excerpt_test
} // namespace trevla
