/*
 * Checks that the usage text, the Windows file filter and both manuals name exactly the input
 * formats and name endings of the inputFormats table. Each source is reduced to a set of words by
 * regular expressions, so order and repeats don't matter, only which names appear.
 */
#include "cli/usage.h"
#include "frontend/control_rules.h"
#include "scene/formats.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace trevla {
namespace format_lists_test {

// The names --from takes and the endings that choose a format, by the table.
std::set<std::string> tableNames() {
    std::set<std::string> names;
    // Only rows with a nonempty label count as names that --from takes.
    for (const InputFormat& format : inputFormats())
        if (!format.label.empty())
            names.emplace(format.name);
    return names;
}

std::set<std::string> tableEndings() {
    std::set<std::string> endings;
    for (const InputFormat& format : inputFormats())
        for (const std::string& ending : format.extensions)
            endings.insert("*" + ending);
    return endings;
}

// Every match of the pattern's first group in text.
std::set<std::string> matches(const std::string& text, const std::string& pattern) {
    std::set<std::string> found;
    const std::regex expression(pattern);
    for (auto m = std::sregex_iterator(text.begin(), text.end(), expression); m != std::sregex_iterator(); ++m)
        found.insert((*m)[1]);
    return found;
}

// The names listed after `intro` up to `end`, a list of "a, b (...), c or d".
std::set<std::string> listedNames(const std::string& text, const std::string& intro, const std::string& end) {
    const std::size_t start = text.find(intro);
    EXPECT_NE(start, std::string::npos) << intro;
    if (start == std::string::npos)
        return {};
    const std::size_t from = start + intro.size();
    // If end is not found, find returns npos and substr takes the rest of the text.
    std::string list = text.substr(from, text.find(end, from) - from);
    // Parenthesised remarks, man-page font escapes, .B, .BI and .BR line starts, and newlines each
    // become a space.
    list = std::regex_replace(list, std::regex(R"(\([^)]*\)|\\f[BIRP]|\n\.B[IR]? |\n)"), " ");
    // A word counts when a comma, "or", a full stop or the end follows it. For example, "a, b (x),
    // c or d." gives a, b, c and d.
    return matches(list, R"(([a-z0-9]+)(?=\s*(,|\bor\b|\.|$)))");
}

TEST(FormatLists, TheHelpTextNamesTheTablesFormatsAndEndings) {
    const std::string usage(cli::usageText());
    EXPECT_EQ(listedNames(usage, "read the input as F: ", ";"), tableNames());
    EXPECT_EQ(matches(usage.substr(usage.find("without it an input named")), R"((\*\.[a-z]+))"), tableEndings());
}

TEST(FormatLists, TheWindowsFilterListsTheTablesEndings) {
    // The table's index is the FileFilter value minus one.
    const std::string filter(didodadud::fileFilters[static_cast<int>(didodadud::FileFilter::Mesh) - 1]);
    EXPECT_EQ(matches(filter, R"((\*\.[a-z]+))"), tableEndings());
}

TEST(FormatLists, TheManualsNameTheTablesFormats) {
    const std::string manual = testing::readFile(TREVLA_SOURCE_DIR "/docs/trevla.txt");
    EXPECT_EQ(listedNames(manual, "Read the input as FORMAT, whatever its name says: ", "Together"), tableNames());
    const std::string page = testing::readFile(TREVLA_SOURCE_DIR "/docs/trevla.1");
    // The man page's paragraph runs from the --from option's line up to "Together", and each
    // format in it starts a .B or .BR line.
    const std::size_t from = page.find(".BI \\-\\-from= format");
    ASSERT_NE(from, std::string::npos);
    const std::string paragraph = page.substr(from, page.find("Together", from) - from);
    EXPECT_EQ(matches(paragraph, R"(\n\.BR? ([a-z0-9]+))"), tableNames());
}

} // namespace format_lists_test
} // namespace trevla
