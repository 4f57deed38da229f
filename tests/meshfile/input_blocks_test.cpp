#include "meshfile/input_blocks.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace trevla {
namespace input_blocks_test {

struct LinesCase {
    std::string name;
    std::string input;
    std::vector<std::string> lines;
};

void PrintTo(const LinesCase& c, std::ostream* out) {
    *out << c.name;
}

class InputBlocksLines : public ::testing::TestWithParam<LinesCase> {};

// Every line handed out, in order, and the line count after the last.
TEST_P(InputBlocksLines, EndAtEachKindOfLineBreak) {
    const LinesCase& c = GetParam();
    std::istringstream in(c.input);
    InputSource source{in, 1, {}, {}};
    InputBlocks blocks(source);
    std::vector<std::string> lines;
    std::string_view line;
    while (blocks.nextLine(line))
        lines.emplace_back(line);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(blocks.line(), c.lines.size());
    EXPECT_EQ(blocks.offset(), c.input.size());
}

// A line that fills the first block leaves the line break to be found,
// whole or in halves, in the next block.
const std::string filling(InputWindow::firstBlockSize - 1, 'a');

INSTANTIATE_TEST_SUITE_P(
    Cases, InputBlocksLines,
    ::testing::Values(LinesCase{"Empty", "", {}}, LinesCase{"LastLineWithoutBreak", "a\nb", {"a", "b"}},
                      LinesCase{"EveryBreak", "a\rb\r\nc\n\rd\r\re\n", {"a", "b", "c", "", "d", "", "e"}},
                      LinesCase{"LoneCrAtTheEnd", "a\r", {"a"}},
                      LinesCase{"CrlfAcrossBlocks", filling + "\r\nb\r\n", {filling, "b"}},
                      LinesCase{"CrAtTheEndOfABlock", filling + "\rb", {filling, "b"}},
                      LinesCase{"CrAtTheEndOfTheInput", filling + "\r", {filling}}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace trevla
