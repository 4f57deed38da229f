/*
 * Checks how the window's control states become the converter's command line. optionWords gives
 * "trevla", "-y" and the checked options in a fixed order. runArguments adds the input and output
 * names, then the transformation words split at C whitespace. echoLine joins the words for the
 * pane, and closingLine gives the pane's last line for an exit status. Each case starts from
 * files() and turns some controls on.
 */
#include "frontend/run_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace didodadud {
namespace run_arguments_test {

using Words = std::vector<std::string>;

// Sets only the two names. Every other field keeps its default, which the first test shows turns
// no option on.
ControlStates files(const std::string& input = "a.pov", const std::string& output = "a.sqz") {
    ControlStates states;
    states.inputName = input;
    states.outputName = output;
    return states;
}

TEST(RunArguments, EverythingOffGivesTheNamesAlone) {
    EXPECT_EQ(runArguments(files()), (Words{"trevla", "-y", "a.pov", "a.sqz"}));
}

TEST(RunArguments, TheFullExample) {
    ControlStates states = files();
    states.epsilon = {true, "0.00001"};
    states.removeDegenerate = true;
    states.extraCompression = true;
    // The double blank yields no empty word, and the transformation words come after the two
    // names.
    states.transformations = "-s2  -t1,0,0";
    const Words words = runArguments(states);
    EXPECT_EQ(words, (Words{"trevla", "-y", "-e0.00001", "-d", "-x", "a.pov", "a.sqz", "-s2", "-t1,0,0"}));
    // Each word, the last one included, is followed by one blank.
    EXPECT_EQ(echoLine(words), "trevla -y -e0.00001 -d -x a.pov a.sqz -s2 -t1,0,0 ");
}

// A checked number option. An unchecked one is left out whatever its text, as the "unchecked
// numbers" case shows.
NumberOption on(const char* text) {
    return {true, text};
}

// Turns every control on. The expected words give the converter's order: input kind, output kind,
// -r -e -n -o, then -d -m -u, with --smooth last. Here -x is missing because mesh2 output drops
// it.
void setAll(ControlStates& s) {
    s.input = InputKind::Sqz;
    s.output = OutputKind::Mesh2;
    s.round = on("3");
    s.epsilon = on("1e-5");
    s.normalize = on("2");
    s.optimize = on("0.01");
    s.smooth = on("45");
    s.removeDegenerate = s.ignoreMeshKeyword = s.transformEachObject = s.extraCompression = true;
}

struct OptionCase {
    const char* what;
    void (*set)(ControlStates&);
    Words options; // after "trevla", "-y"
};

std::ostream& operator<<(std::ostream& out, const OptionCase& c) {
    return out << c.what;
}

class OptionWords : public ::testing::TestWithParam<OptionCase> {};

TEST_P(OptionWords, FollowTheControls) {
    ControlStates states = files();
    GetParam().set(states);
    Words expected{"trevla", "-y"};
    expected.insert(expected.end(), GetParam().options.begin(), GetParam().options.end());
    EXPECT_EQ(optionWords(states), expected);
}

// A text that passes isUnsignedNumber is kept whole, as in "1.00001e-05". Any other text is cut to
// its first ten characters, so "1.2.3.4.5.6" becomes "1.2.3.4.5.". A checked but empty edit gives
// the bare option, "-e" or "--smooth".
const OptionCase optionCases[] = {
    {"patch input", [](ControlStates& s) { s.input = InputKind::BicubicPatches; }, {"-b"}},
    {"SQZ input", [](ControlStates& s) { s.input = InputKind::Sqz; }, {"-c"}},
    {"POV-Ray output", [](ControlStates& s) { s.output = OutputKind::PovRay; }, {"-p"}},
    {"mesh2 output", [](ControlStates& s) { s.output = OutputKind::Mesh2; }, {"-p2"}},
    {"round", [](ControlStates& s) { s.round = on("5"); }, {"-r5"}},
    {"round, whole text", [](ControlStates& s) { s.round = on("123456789012"); }, {"-r123456789012"}},
    {"unchecked numbers", [](ControlStates& s) { s.round.text = s.epsilon.text = "9"; }, {}},
    {"a number is never cut", [](ControlStates& s) { s.epsilon = on("1.00001e-05"); }, {"-e1.00001e-05"}},
    {"other texts are cut to ten characters",
     [](ControlStates& s) { s.optimize = on("1.2.3.4.5.6"); },
     {"-o1.2.3.4.5."}},
    {"normalize", [](ControlStates& s) { s.normalize = on("10"); }, {"-n10"}},
    {"optimize", [](ControlStates& s) { s.optimize = on("0.001"); }, {"-o0.001"}},
    {"empty edit", [](ControlStates& s) { s.epsilon = on(""); }, {"-e"}},
    {"degenerate", [](ControlStates& s) { s.removeDegenerate = true; }, {"-d"}},
    {"ignore mesh keyword", [](ControlStates& s) { s.ignoreMeshKeyword = true; }, {"-m"}},
    {"each object by itself", [](ControlStates& s) { s.transformEachObject = true; }, {"-u"}},
    {"extra compression", [](ControlStates& s) { s.extraCompression = true; }, {"-x"}},
    {"extra compression, POV-Ray output",
     [](ControlStates& s) {
         // -x is dropped for POV-Ray output here, and for mesh2 output in the next case.
         s.extraCompression = true;
         s.output = OutputKind::PovRay;
     },
     {"-p"}},
    {"extra compression, mesh2 output",
     [](ControlStates& s) {
         s.extraCompression = true;
         s.output = OutputKind::Mesh2;
     },
     {"-p2"}},
    {"all, in the converter's order",
     [](ControlStates& s) { setAll(s); },
     {"-c", "-p2", "-r3", "-e1e-5", "-n2", "-o0.01", "-d", "-m", "-u", "--smooth=45"}},
    {"smooth, the default angle", [](ControlStates& s) { s.smooth = on("60"); }, {"--smooth=60"}},
    {"smooth, a typed angle", [](ControlStates& s) { s.smooth = on("22.5"); }, {"--smooth=22.5"}},
    {"smooth, empty edit", [](ControlStates& s) { s.smooth = on(""); }, {"--smooth"}},
    {"smooth, unchecked", [](ControlStates& s) { s.smooth.text = "45"; }, {}},
    {"smooth, a number is never cut", [](ControlStates& s) { s.smooth = on("1.00001e+01"); }, {"--smooth=1.00001e+01"}},
    {"smooth, other texts are cut to ten characters",
     [](ControlStates& s) { s.smooth = on("1.2.3.4.5.6"); },
     {"--smooth=1.2.3.4.5."}},
    {"smooth, SQZ input",
     [](ControlStates& s) {
         s.smooth = on("60");
         s.input = InputKind::Sqz;
     },
     {"-c", "--smooth=60"}},
    {"smooth, patch input",
     [](ControlStates& s) {
         // Patch input drops --smooth, while SQZ input in the case above keeps it.
         s.smooth = on("60");
         s.input = InputKind::BicubicPatches;
     },
     {"-b"}},
    {"smooth, after the short options",
     [](ControlStates& s) {
         s.smooth = on("30");
         s.epsilon = on("0.5");
         s.extraCompression = true;
     },
     {"-e0.5", "-x", "--smooth=30"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, OptionWords, ::testing::ValuesIn(optionCases));

TEST(RunArguments, FileNamesStayOneWordEach) {
    EXPECT_EQ(runArguments(files("my scene.pov", " out .sqz")), (Words{"trevla", "-y", "my scene.pov", " out .sqz"}));
}

TEST(RunArguments, NamesThatLookLikeOptionsStayFileNames) {
    // A name that starts with "-" gets "./" put in front, so the converter reads it as a file and
    // not as an option.
    EXPECT_EQ(runArguments(files("-a.pov", "-s2")), (Words{"trevla", "-y", "./-a.pov", "./-s2"}));
}

struct SplitCase {
    const char* what;
    std::string text;
    Words words;
};

std::ostream& operator<<(std::ostream& out, const SplitCase& c) {
    return out << c.what;
}

class SplitWords : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitWords, SplitsAtCWhitespace) {
    EXPECT_EQ(splitWords(GetParam().text), GetParam().words);
}

const SplitCase splitCases[] = {
    {"empty", "", {}},
    {"only blanks", "   ", {}},
    {"blanks around", "  -s2 ", {"-s2"}},
    {"repeated blanks", "-s2  -t1,0,0", {"-s2", "-t1,0,0"}},
    {"every C whitespace", "\t-a\n-b\v-c\f-d\r-e", {"-a", "-b", "-c", "-d", "-e"}},
    {"no-break space is no C whitespace",
     "-s\xC2\xA0"
     "2",
     {"-s\xC2\xA0"
      "2"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SplitWords, ::testing::ValuesIn(splitCases));

TEST(RunArguments, TransformationWordsFollowTheNames) {
    ControlStates states = files();
    states.transformations = "  -s2 ";
    EXPECT_EQ(runArguments(states), (Words{"trevla", "-y", "a.pov", "a.sqz", "-s2"}));
    // Blanks and tabs alone give no words, so nothing follows the names.
    states.transformations = " \t ";
    EXPECT_EQ(runArguments(states), (Words{"trevla", "-y", "a.pov", "a.sqz"}));
}

TEST(RunArguments, EchoLineEndsEveryWordWithABlank) {
    EXPECT_EQ(echoLine({"trevla", "-y", "a b.pov", "c.sqz"}), "trevla -y a b.pov c.sqz ");
    EXPECT_EQ(echoLine({}), "");
}

TEST(RunArguments, ClosingLineTellsSuccessFromFailure) {
    EXPECT_EQ(closingLine(0), "Done. --------------------------------------------");
    // A failed run gives 50 dashes alone. A successful run gives "Done. " padded with dashes to
    // the same 50 characters.
    EXPECT_EQ(closingLine(1), std::string(50, '-'));
    EXPECT_EQ(closingLine(0).size(), 50u);
}

} // namespace
} // namespace didodadud
