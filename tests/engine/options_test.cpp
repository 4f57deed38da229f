/*
 * Tests parseOptions, which reads option words after the program name into the global settings. It
 * returns the index of the first word it did not read, or 0 when it refuses a word. Before each
 * test the Options fixture resets the settings and ends any waiting message line. It parses behind
 * the name "trevla", with two string streams standing in for an input file and for standard input.
 * Valid rows give words, the expected position, and a lambda that applies the expected changes to
 * default settings; invalid words form their own table and must each be reported and stop the
 * scan.
 */
#include "core/settings.h"
#include "engine/options.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace trevla {
namespace options_test {

using testing::CapturedMessages;

// Compares the listed fields one at a time so a failure names the field that differs.
void expectSettings(const Settings& expected, const Settings& actual) {
    EXPECT_EQ(actual.overwrite, expected.overwrite);
    EXPECT_EQ(actual.roundValues, expected.roundValues);
    EXPECT_EQ(actual.outputScene, expected.outputScene);
    EXPECT_EQ(actual.normalizeNormals, expected.normalizeNormals);
    EXPECT_EQ(actual.optimizeNormals, expected.optimizeNormals);
    EXPECT_EQ(actual.inputCompressed, expected.inputCompressed);
    EXPECT_EQ(actual.inputPatches, expected.inputPatches);
    EXPECT_EQ(actual.quiet, expected.quiet);
    EXPECT_EQ(actual.useEpsilon, expected.useEpsilon);
    EXPECT_EQ(actual.keepDegenerate, expected.keepDegenerate);
    EXPECT_EQ(actual.outputMesh2, expected.outputMesh2);
    EXPECT_EQ(actual.transformIndependently, expected.transformIndependently);
    EXPECT_EQ(actual.ignoreMeshKeyword, expected.ignoreMeshKeyword);
    EXPECT_EQ(actual.printSubObjectLimits, expected.printSubObjectLimits);
    EXPECT_EQ(actual.extraCompression, expected.extraCompression);
    EXPECT_EQ(actual.roundDigits, expected.roundDigits);
    EXPECT_EQ(actual.epsilon, expected.epsilon);
    EXPECT_EQ(actual.optimizeTolerance, expected.optimizeTolerance);
    EXPECT_EQ(actual.roundFactor, expected.roundFactor);
    EXPECT_EQ(actual.transformations, expected.transformations);
    EXPECT_EQ(actual.inputFormat, expected.inputFormat);
}

class Options : public ::testing::Test {
  protected:
    void SetUp() override {
        settings = Settings{};
        // The drain capture ends when SetUp returns, before any test makes its own capture.
        CapturedMessages drain; // ends any line an earlier test left waiting
        reportError("\n");
    }
    void TearDown() override { settings = Settings{}; }

    // Parses `words` behind the program name.
    unsigned parse(const std::vector<std::string>& words) {
        std::vector<std::string> args{"trevla"};
        args.insert(args.end(), words.begin(), words.end());
        // input is handed over so that -i can point it at fakeStandardInput; without -i it must
        // stay at ownInput.
        return parseOptions(args, input, fakeStandardInput);
    }

    std::istringstream ownInput;
    std::istringstream fakeStandardInput;
    std::istream* input = &ownInput;
};

// The round factor expected when the digit count is too large for ten to that power to fit in a
// double.
const double infinite = std::numeric_limits<double>::infinity();

struct OptionCase {
    std::vector<std::string> words; // behind the program name
    // Index into the vector that has "trevla" at 0, so one option before the first file gives 2.
    unsigned position;
    // Applied to a default Settings to build the expected one.
    std::function<void(Settings&)> expect; // changes from the defaults
};

std::ostream& operator<<(std::ostream& out, const OptionCase& c) {
    out << "trevla";
    for (const std::string& word : c.words)
        out << ' ' << word;
    return out;
}

class ValidOptions : public Options, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(ValidOptions, FillTheSettings) {
    CapturedMessages messages;
    EXPECT_EQ(parse(GetParam().words), GetParam().position);
    Settings expected;
    GetParam().expect(expected);
    expectSettings(expected, settings);
    EXPECT_TRUE(messages.lines.empty()) << messages.joined();
    // Only -i may redirect input, and no valid row contains it.
    EXPECT_EQ(input, &ownInput);
}

// The scan stops at the first word that is not an option, so {"in.pov", "-q"} gives 1 and leaves
// -q unread; a lone "-" stops it too.
const OptionCase validCases[] = {
    {{}, 1, [](Settings&) {}},
    {{"in.pov", "-q"}, 1, [](Settings&) {}},
    {{"-", "-q"}, 1, [](Settings&) {}},
    {{"-q", "-", "x"}, 2, [](Settings& s) { s.quiet = true; }},
    {{"-q", "-r", "in.pov", "out.sqz"},
     3,
     [](Settings& s) {
         s.quiet = true;
         s.roundValues = true;
         // A bare -r turns rounding on with factor 100000, 10 to the 5, and leaves roundDigits at
         // its default.
         s.roundFactor = 100000.0;
     }},
    {{"-b", "-c", "-d", "-m", "-u", "-x", "-y", "-n", "in"},
     9,
     [](Settings& s) {
         s.inputPatches = true;
         s.inputCompressed = true;
         s.keepDegenerate = false;
         s.ignoreMeshKeyword = true;
         s.transformIndependently = true;
         s.extraCompression = true;
         s.overwrite = true;
         s.normalizeNormals = true;
     }},
    // Letters after a flag's letter are ignored; -n takes a number it ignores.
    {{"-qxyz", "-n5", "-yes"},
     4,
     [](Settings& s) {
         s.quiet = true;
         s.normalizeNormals = true;
         s.overwrite = true;
     }},
    {{"-r0"},
     2,
     [](Settings& s) {
         s.roundValues = true;
         s.roundDigits = 0;
         // "abc" holds no digits, so -rabc rounds to 0 digits with factor 10^0 = 1.
         s.roundFactor = 1.0;
     }},
    {{"-r3"},
     2,
     [](Settings& s) {
         s.roundValues = true;
         s.roundDigits = 3;
         s.roundFactor = 1000.0;
     }},
    {{"-r 7"},
     2,
     [](Settings& s) {
         s.roundValues = true;
         s.roundDigits = 7;
         s.roundFactor = 1e7;
     }},
    {{"-rabc"},
     2,
     [](Settings& s) {
         s.roundValues = true;
         s.roundDigits = 0;
         s.roundFactor = 1.0;
     }},
    {{"-r2", "-r"},
     3,
     [](Settings& s) {
         s.roundValues = true;
         s.roundDigits = 2;
         // The bare -r after -r2 keeps the two digits and factor 100.
         s.roundFactor = 100.0;
     }},
    {{"-r99999999999"},
     2,
     [](Settings& s) {
         s.roundValues = true;
         // 99999999999 does not fit in 32 bits, so the digit count stops at the int32 maximum and
         // ten to that power is infinite.
         s.roundDigits = std::numeric_limits<std::int32_t>::max();
         s.roundFactor = infinite;
     }},
    {{"-e"}, 2, [](Settings& s) { s.useEpsilon = true; }},
    {{"-e0.5"},
     2,
     [](Settings& s) {
         s.useEpsilon = true;
         s.epsilon = 0.5;
     }},
    {{"-e \t0.25"},
     2,
     [](Settings& s) {
         s.useEpsilon = true;
         s.epsilon = 0.25;
     }},
    {{"-eabc"}, 2, [](Settings& s) { s.useEpsilon = true; }},
    {{"-e0.5", "-e", "-e0.125"},
     4,
     [](Settings& s) {
         s.useEpsilon = true;
         // The last number given to -e wins.
         s.epsilon = 0.125;
     }},
    {{"-e1e-999"}, 2, [](Settings& s) { s.useEpsilon = true; }},
    {{"-o"}, 2, [](Settings& s) { s.optimizeNormals = true; }},
    {{"-o0.5x"},
     2,
     [](Settings& s) {
         s.optimizeNormals = true;
         s.optimizeTolerance = 0.5;
     }},
    {{"-p"}, 2, [](Settings& s) { s.outputScene = true; }},
    {{"-p3"}, 2, [](Settings& s) { s.outputScene = true; }},
    {{"-p2"},
     2,
     [](Settings& s) {
         s.outputScene = true;
         // -p2 adds mesh2 output, where -p and -p3 set only outputScene.
         s.outputMesh2 = true;
     }},
    {{"-p2x"},
     2,
     [](Settings& s) {
         s.outputScene = true;
         s.outputMesh2 = true;
     }},
    {{"--from=obj", "-q"},
     3,
     [](Settings& s) {
         s.inputFormat = "obj";
         s.quiet = true;
     }},
    {{"--from=ply", "--from=pov"}, 3, [](Settings& s) { s.inputFormat = "pov"; }},
    {{"--smooth"}, 2, [](Settings& s) { s.smoothNormals = true; }},
    {{"--smooth=45.5", "-x"},
     3,
     [](Settings& s) {
         s.smoothNormals = true;
         s.smoothDegrees = 45.5;
         s.extraCompression = true;
     }},
    {{"--from=sqz"},
     2,
     [](Settings& s) {
         s.inputFormat = "sqz";
         // --from=sqz also sets inputCompressed, as -c does.
         s.inputCompressed = true;
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValidOptions, ::testing::ValuesIn(validCases));

class InvalidOption : public Options, public ::testing::WithParamInterface<std::string> {};

TEST_P(InvalidOption, IsReportedAndStopsTheScan) {
    CapturedMessages messages;
    // 0 means the word was refused: -q in front has already taken effect and -y behind it is never
    // read.
    EXPECT_EQ(parse({"-q", GetParam(), "-y", "in.pov"}), 0u);
    EXPECT_EQ(messages.lines, std::vector<std::string>{"Invalid option: " + GetParam()});
    EXPECT_TRUE(settings.quiet);      // options before it keep their effect
    EXPECT_FALSE(settings.overwrite); // options behind it are never read
}

// "--from=OBJ" and "--from=GLB" are refused, so format names must match exactly. "-e1e999" fails
// because its number overflows, while "-e1e-999" in the valid table is accepted.
INSTANTIATE_TEST_SUITE_P(Cases, InvalidOption,
                         ::testing::Values("-z", "-a", "-s", "-t", "-B", "-Q", "-Y", "-r-2", "-r-1", "-e1e999",
                                           "-o-1e999", "--", "--from", "--from=", "--from=OBJ", "--from=GLB",
                                           "--from=objx", "--fromobj", "--smooth=", "--smooth=181", "--smooth=-1",
                                           "--smooth=45x", "--smoothly"));

// Patches have no flat triangles: --smooth with -b is refused, in either order.
TEST_F(Options, SmoothExcludesPatchInput) {
    for (const std::vector<std::string>& words : {std::vector<std::string>{"-b", "--smooth"}, {"--smooth=30", "-b"}}) {
        CapturedMessages messages;
        std::vector<std::string> args{"trevla"};
        args.insert(args.end(), words.begin(), words.end());
        args.push_back("in.pov");
        // The pointer starts null; neither word is -i.
        std::istream* input = nullptr;
        EXPECT_EQ(parseOptions(args, input), 0u);
        // Only the first line is checked, and in either order it names the --smooth word.
        EXPECT_EQ(messages.lines.front(), "Invalid option: " + (words[0] == "-b" ? words[1] : words[0]));
    }
}

// An explicit input format leaves no room for -c or -b, in either order.
TEST_F(Options, FromExcludesCompressedAndPatchInput) {
    const std::vector<std::vector<std::string>> conflicts = {
        {"-c", "--from=obj", "in.obj"}, {"--from=stl", "-b", "in.stl"}, {"--from=sqz", "-c", "-i"}};
    for (const auto& words : conflicts) {
        CapturedMessages messages;
        EXPECT_EQ(parse(words), 0u);
        // In all three conflicts the --from word is the one named, whichever side -c or -b stands
        // on.
        EXPECT_EQ(messages.lines, std::vector<std::string>{"Invalid option: " + words[words[0] == "-c" ? 1 : 0]});
    }
}

TEST_F(Options, StandardInputEndsTheScan) {
    // -i ends the scan, so the -q behind it at index 2 is returned unread.
    EXPECT_EQ(parse({"-i", "-q", "out.sqz"}), 2u);
    EXPECT_EQ(input, &fakeStandardInput);
    EXPECT_FALSE(settings.quiet);

    input = &ownInput;
    // Letters after -i are ignored as after other flags, and -z behind it is never checked, so it
    // raises no error.
    EXPECT_EQ(parse({"-y", "-ix", "-z"}), 3u);
    EXPECT_EQ(input, &fakeStandardInput);
    EXPECT_TRUE(settings.overwrite);
}

TEST_F(Options, NothingLeaksIntoTheNextParse) {
    // Thirteen options put the first unread word at 14, past the end of the vector.
    ASSERT_EQ(parse({"-u", "-m", "-e0.5", "-r2", "-q", "-o0.1", "-p2", "-d", "-b", "-c", "-x", "-y", "-n"}), 14u);
    // Set by hand, since no option sets these, to show that parsing starts from default settings.
    settings.transformations = {"scale", "2"};
    settings.printSubObjectLimits = true;
    EXPECT_EQ(parse({"in.pov"}), 1u);
    expectSettings(Settings{}, settings);
}

TEST(PowerOfTen, MultipliesTenTimesN) {
    EXPECT_EQ(powerOfTen(0), 1.0);
    EXPECT_EQ(powerOfTen(3), 1000.0);
    // 1e22 is the largest power of ten a double holds exactly, so only an exact product matches.
    EXPECT_EQ(powerOfTen(22), 1e22);
    EXPECT_TRUE(std::isfinite(powerOfTen(308)));
    // 1e309 is above the largest finite double, so the result must be infinite.
    EXPECT_TRUE(std::isinf(powerOfTen(309)));
    // The largest exponent must give infinity as well.
    EXPECT_TRUE(std::isinf(powerOfTen(std::numeric_limits<std::uint64_t>::max())));
}

} // namespace options_test
} // namespace trevla
