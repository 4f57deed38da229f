#include "parse/token_excerpt.h"

#include <gtest/gtest.h>

namespace trevla {
namespace token_excerpt_test {

TEST(TokenExcerpt, CutsLongTokensAndKeepsMessagesOnOneLine) {
    const std::string forty(40, '7');
    EXPECT_EQ(tokenExcerpt("12.5"), "12.5");
    EXPECT_EQ(tokenExcerpt(forty), forty);
    EXPECT_EQ(tokenExcerpt(forty + "8"), forty + "\u2026");
    EXPECT_EQ(tokenExcerpt(std::string(100'000'000, '9')), std::string(40, '9') + "\u2026");
    EXPECT_EQ(tokenExcerpt("a\nb\rc\td"), "a?b?c?d");
    // A character of several bytes is never cut in two.
    EXPECT_EQ(tokenExcerpt(std::string(39, 'x') + "\u00e9z"), std::string(39, 'x') + "\u2026");
}

} // namespace
} // namespace trevla
