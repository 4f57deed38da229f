/*
 * Checks the hints printed after an invalid option or transformation. A hint is one of: a command
 * with the wrong words moved before the file names, a note that numbers follow their letter
 * without a blank, or "Try trevla --help". Each hintCases row runs the whole program on a
 * one-triangle scene in a temporary folder. It then compares the exit status and every message
 * line. Two plain tests call the option checks directly with no program run.
 */
#include "core/settings.h"
#include "engine/options.h"
#include "engine/transformations.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trevla {
namespace option_hints_test {

using testing::CapturedMessages;
using Lines = std::vector<std::string>;

// The success line for the scene each case writes to in.pov.
const std::string found = "Found mesh with 1 triangles and 3 points.";

// One argument vector behind the program name, and every line of its
// messages. "in.pov" and "out.sqz" stand for files in the test's folder.
struct HintCase {
    Lines words;
    int status;
    Lines messages;
};

// Prints a row as the command line it stands for, which gtest shows for a failing case.
std::ostream& operator<<(std::ostream& out, const HintCase& c) {
    out << "trevla";
    for (const std::string& word : c.words)
        out << ' ' << word;
    return out;
}

// In the second row only -d moves before the file names, because -s2 and -t1,0,0 are accepted
// behind them. Rows with -q in front expect no lines at all, except for the invalid-option rows,
// whose errors always show.
const HintCase hintCases[] = {
    // An option written after the file names.
    {{"in.pov", "out.sqz", "-x"},
     1,
     {"Invalid transformation: -x", "Options go before the file names: trevla -x in.pov out.sqz", "Try trevla --help"}},
    {{"-y", "in.pov", "out.sqz", "-s2", "-d", "-t1,0,0"},
     1,
     {"Invalid transformation: -d", "Options go before the file names: trevla -y -d in.pov out.sqz -s2 -t1,0,0",
      "Try trevla --help"}},
    {{"in.pov", "-p2"},
     1,
     {"Invalid transformation: -p2", "Options go before the file names: trevla -p2 in.pov", "Try trevla --help"}},
    {{"in.pov", "out.sqz", "-r2"},
     1,
     {"Invalid rotate parameters: -r2", "Options go before the file names: trevla -r2 in.pov out.sqz"}},
    {{"in.pov", "out.sqz", "-bq"},
     1,
     {"Invalid scale to bound parameter: -bq", "Options go before the file names: trevla -bq in.pov out.sqz"}},
    {{"-q", "in.pov", "out.sqz", "-x"}, 1, {}},
    // Words that would not be valid options get no hint.
    {{"in.pov", "out.sqz", "-i"}, 1, {"Invalid transformation: -i", "Try trevla --help"}},
    {{"in.pov", "out.sqz", "-k"}, 1, {"Invalid transformation: -k", "Try trevla --help"}},
    {{"in.pov", "out.sqz", "-r-2"}, 1, {"Invalid rotate parameters: -r-2"}},
    {{"in.pov", "out.sqz", "-e1e999"}, 1, {"Invalid transformation: -e1e999", "Try trevla --help"}},
    // A number written apart from its letter.
    {{"in.pov", "out.sqz", "-s", "2"},
     1,
     {"Invalid scale parameter: -s", "Numbers follow the letter without a blank: -s2"}},
    {{"in.pov", "out.sqz", "-t", "1,2,3"},
     1,
     {"Invalid translate parameters: -t", "Numbers follow the letter without a blank: -t1,2,3"}},
    {{"in.pov", "out.sqz", "-r", "1,0,0,0,0,0,1"},
     1,
     {"Invalid rotate parameters: -r", "Numbers follow the letter without a blank: -r1,0,0,0,0,0,1"}},
    {{"-e0.001", "in.pov", "out.sqz", "-r", "3"},
     1,
     {"Invalid rotate parameters: -r", "Options go before the file names: trevla -e0.001 -r3 in.pov out.sqz"}},
    {{"in.pov", "out.sqz", "-s", "x"}, 1, {"Invalid scale parameter: -s"}},
    {{"in.pov", "out.sqz", "-s"}, 1, {"Invalid scale parameter: -s"}},
    {{"-q", "in.pov", "out.sqz", "-s", "2"}, 1, {}},
    // Help and version asked for the way other programs take them; the
    // error is never silenced, and neither is its hint.
    {{"-h"}, 1, {"Invalid option: -h", "Try trevla --help"}},
    {{"-q", "-v", "in.pov"}, 1, {"Invalid option: -v", "Try trevla --help"}},
    {{"-?"}, 1, {"Invalid option: -?", "Try trevla --help"}},
    {{"-help"}, 1, {"Invalid option: -help", "Try trevla --help"}},
    {{"-z"}, 1, {"Invalid option: -z", "Try trevla --help"}},
    // Text behind the number of -e, -o and -r.
    {{"-y", "-e0,001", "in.pov", "out.sqz"},
     0,
     {"Option -e0,001: read as -e0; the rest (,001) is ignored", "write 0.001: numbers take a point", found}},
    {{"-y", "-eabc", "in.pov", "out.sqz"}, 0, {"Option -eabc: read as -e0; the rest (abc) is ignored", found}},
    {{"-y", "-o0.5x", "in.pov", "out.sqz"},
     0,
     {"Option -o0.5x: read as -o0.5; the rest (x) is ignored", found, "Optimizing...", "No points could be removed."}},
    {{"-y", "-r3.5", "in.pov", "out.sqz"}, 0, {"Option -r3.5: read as -r3; the rest (.5) is ignored", found}},
    {{"-y", "-e1.2.3", "-rx", "in.pov", "out.sqz"},
     0,
     {"Option -e1.2.3: read as -e1.2; the rest (.3) is ignored", "Option -rx: read as -r0; the rest (x) is ignored",
      "Found mesh with 1 triangles and 1 points."}},
    {{"-y", "-e0,001", "-q", "in.pov", "out.sqz"}, 0, {}},
    {{"-y", "-e0.001", "-o0.1", "-r3", "-e", "-n5x", "-p2x", "-qz", "in.pov", "out.sqz"}, 0, {}},
    {{"-e0,5", "in.pov", "out.sqz", "-x"},
     1,
     {"Option -e0,5: read as -e0; the rest (,5) is ignored", "write 0.5: numbers take a point",
      "Invalid transformation: -x", "Options go before the file names: trevla -e0,5 -x in.pov out.sqz",
      "Try trevla --help"}},
};

class Hints : public ::testing::TestWithParam<HintCase> {
  protected:
    // Names the test's own files in place of in.pov and out.sqz.
    std::string located(std::string text) const {
        for (const std::string name : {"in.pov", "out.sqz"})
            for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
                text.replace(at, name.size(), dir.path(name));
                // The next search starts just behind the inserted path, so a path that itself
                // contains the name is not replaced again.
                at += dir.path(name).size() - 1;
            }
        return text;
    }
    Lines located(const Lines& lines) const {
        Lines result;
        for (const std::string& line : lines)
            result.push_back(located(line));
        return result;
    }

    // Each case gets a fresh folder, so file names in commands and messages vary between runs and
    // must pass through located.
    testing::TempDir dir;
};

TEST_P(Hints, FollowTheLineTheyExplain) {
    dir.write("in.pov", "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}");
    CapturedMessages messages;
    // Both the words and the expected messages go through located, so both name the same temporary
    // files.
    EXPECT_EQ(testing::run(located(GetParam().words)).status, GetParam().status);
    EXPECT_EQ(messages.lines, located(GetParam().messages));
}

INSTANTIATE_TEST_SUITE_P(Cases, Hints, ::testing::ValuesIn(hintCases));

// The hints make do with any argument vector, even one without the
// program's name in front.
TEST(Hints, AVectorOfOneWordIsEnough) {
    for (const char* word : {"-u", "-r", "-", "-x"}) {
        CapturedMessages messages;
        // Each word starts from default settings, so quiet is off and its lines are delivered.
        settings = Settings{};
        // Index 0 means the vector has no program name in front; the check must still fail and
        // deliver at least one line.
        EXPECT_FALSE(validateTransformations({word}, 0)) << word;
        EXPECT_FALSE(messages.lines.empty()) << word;
    }
    settings = Settings{};
}

TEST(Hints, AskingLeavesTheSettingsAlone) {
    settings = Settings{};
    // quiet is set first so that a reset by the queries would show in it as well.
    settings.quiet = true;
    EXPECT_TRUE(isValidOption("-e0.5"));
    EXPECT_TRUE(isValidOption("-y"));
    EXPECT_FALSE(isValidOption("-i"));
    EXPECT_FALSE(isValidOption("-r-1"));
    EXPECT_FALSE(isValidOption("-"));
    // -e0.5 and -y were only asked about: epsilon stays 0 and overwrite stays false.
    EXPECT_EQ(settings.epsilon, 0.0);
    EXPECT_FALSE(settings.overwrite);
    EXPECT_TRUE(settings.quiet);
    settings = Settings{};
}

} // namespace
} // namespace trevla
