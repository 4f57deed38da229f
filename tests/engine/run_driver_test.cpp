/*
 * Checks the run driver from the command line to its status: how words are read as input, output
 * and transformations, how standard input and output stand in for missing names, and which message
 * each failure gives. Failures to open, create, read or write, the same file named twice,
 * non-finite coordinates and a refused overwrite must all leave any existing output as it was. The
 * overwrite question is answered through standard input, and the global settings must be back to
 * their defaults after each run. run runs the converter with given standard input and captures
 * output, prompts and messages; ProgramRun runs it as a separate process with a file as standard
 * input.
 */
#include "core/settings.h"
#include "engine/run_driver.h"
#include "program_run.h"
#include "test_support.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace trevla {
namespace run_driver_test {

using testing::CapturedMessages;
using testing::ProgramRun;
using testing::readFile;
using testing::run;
using testing::TempDir;

// The same two triangles as in the output tests plus a camera; the expected record is unchanged,
// so the camera adds nothing to it.
const std::string scene = "camera{} mesh { triangle{<0,0,0>,<1,0,0>,<0,1,0>} triangle{<1,0,0>,<1,1,0>,<0,1,0>} }\n";
const std::string record = "\"SQZ1\",\n4,\n0,0,0,0,1,0,1,0,0,1,1,0,\n2,0,\n0,2,1,2,3,1,\n";
const std::string oldContent = "precious\n";

class RunDriver : public ::testing::Test {
  protected:
    TempDir dir;
    CapturedMessages messages;
    std::string in = dir.write("in.pov", scene);
    std::string out = dir.path("out.sqz");
};

TEST_F(RunDriver, NoInputNamedDoesNothing) {
    // With no words at all, the run ends with status 0 and writes nothing.
    auto result = run({});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");
    EXPECT_TRUE(messages.lines.empty());
}

TEST_F(RunDriver, WithoutOutputNameWritesToStandardOutput) {
    auto result = run({in});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, record);
}

TEST_F(RunDriver, AWordWithADashAfterTheInputIsATransformation) {
    // A word starting with a dash after the input is a transformation, not an output name; with
    // -s2 the points' ones become twos and the other lines stay the same.
    auto result = run({"-q", in, "-s2"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "\"SQZ1\",\n4,\n0,0,0,0,2,0,2,0,0,2,2,0,\n2,0,\n0,2,1,2,3,1,\n");
}

TEST_F(RunDriver, WritesTheNamedFile) {
    auto result = run({in, out});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(readFile(out), record);
    EXPECT_EQ(result.output, "");
}

TEST_F(RunDriver, ReadsStandardInput) {
    // The second argument of run is fed to standard input.
    auto result = run({"-i", out}, scene);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(readFile(out), record);
}

TEST_F(RunDriver, InvalidOption) {
    EXPECT_EQ(run({"-z", in, out}).status, 1);
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Invalid option: -z", "Try trevla --help"}));
    // The bad option is found before the output is created.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(RunDriver, InputThatCannotBeOpened) {
    EXPECT_EQ(run({dir.path("missing.pov"), out}).status, 1);
    EXPECT_EQ(messages.lines,
              std::vector<std::string>{"Can't open " + dir.path("missing.pov") + ": " + std::strerror(ENOENT)});
    // Messages are not cleared here, so the folder case is checked on the last line; opening a
    // folder as input fails with EISDIR.
    EXPECT_EQ(run({dir.path("")}).status, 1);
    EXPECT_EQ(messages.lines.back(), "Can't open " + dir.path("") + ": " + std::strerror(EISDIR));
}

TEST_F(RunDriver, OutputThatCannotBeCreated) {
    std::string bad = dir.path("no/such/dir/out.sqz");
    EXPECT_EQ(run({in, bad}).status, 1);
    EXPECT_EQ(messages.lines, std::vector<std::string>{"Can't create " + bad + ": " + std::strerror(ENOENT)});
}

TEST_F(RunDriver, SameFileByNameOrIdentityIsRefused) {
    std::filesystem::create_symlink(in, dir.path("link.pov"));
    std::filesystem::create_hard_link(in, dir.path("hard.pov"));
    // A different spelling of the same path, through ".".
    std::string dotted = dir.path(".") + "/in.pov";
    // The same file by identical name, by another spelling, through a symbolic link and through a
    // hard link; each is refused and in.pov keeps its scene.
    for (const std::string& other : {in, dotted, dir.path("link.pov"), dir.path("hard.pov")}) {
        messages.lines.clear();
        EXPECT_EQ(run({"-y", in, other}).status, 1) << other;
        EXPECT_EQ(messages.lines, std::vector<std::string>{"Source and destination files must be different."});
        EXPECT_EQ(readFile(in), scene);
    }
}

TEST_F(RunDriver, StandardInputThatIsTheOutputIsRefused) {
    dir.write("out.sqz", record);
    std::filesystem::create_symlink(out, dir.path("link.sqz"));
    for (const std::string& name : {out, dir.path("link.sqz")}) {
        // Standard input is out itself while out, or a link to it, is also named as the output.
        ProgramRun program({"-y", "-i", name}, out);
        EXPECT_EQ(program.finish(), 1);
        EXPECT_EQ(program.messages, "Source and destination files must be different.\n");
        EXPECT_EQ(readFile(out), record);
    }
    // With -c the record on standard input is read back and written unchanged to a different name,
    // which is accepted.
    ProgramRun other({"-y", "-c", "-q", "-i", dir.path("copy.sqz")}, out);
    EXPECT_EQ(other.finish(), 0);
    EXPECT_EQ(readFile(dir.path("copy.sqz")), record);
}

TEST_F(RunDriver, ReadErrorsAreReportedAndNothingIsWritten) {
    // Reading /proc/self/mem from its start is expected to fail with EIO.
    if (!std::filesystem::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem here";
    dir.write("out.sqz", oldContent);
    EXPECT_EQ(run({"-y", "/proc/self/mem", out}).status, 1);
    ASSERT_FALSE(messages.lines.empty());
    // The read error comes first, and the existing output keeps its bytes despite -y.
    EXPECT_EQ(messages.lines.front(), std::string("Can't read /proc/self/mem: ") + std::strerror(EIO));
    EXPECT_EQ(readFile(out), oldContent);
    // A folder as standard input opens, but cannot be read.
    ProgramRun folder({"-y", "-i", out}, dir.path(""));
    EXPECT_EQ(folder.finish(), 1);
    // starts_with, since further lines may follow the read error.
    EXPECT_TRUE(folder.messages.starts_with(std::string("Can't read standard input: ") + std::strerror(EISDIR) + "\n"))
        << folder.messages;
    EXPECT_EQ(readFile(out), oldContent);
}

// A read error ends the read at once: no reader goes on about text it never
// got, and no hint follows; only the line that nothing was found, for mesh
// input (-b input says that itself only at the end of a whole read).
TEST_F(RunDriver, AReadErrorEndsTheReadAtOnce) {
    if (!std::filesystem::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc/self/mem here";
    const std::string readError = std::string("Can't read /proc/self/mem: ") + std::strerror(EIO);
    // One option for each input reader.
    for (const std::string option :
         {"-m", "-b", "-c", "--from=obj", "--from=stl", "--from=ply", "--from=off", "--from=gltf", "--from=glb"}) {
        messages.lines.clear();
        EXPECT_EQ(run({"-y", option, "/proc/self/mem", out}).status, 1) << option;
        // With -b only the read error appears; every other reader adds "No objects found".
        const std::vector<std::string> expected = option == "-b"
                                                      ? std::vector<std::string>{readError}
                                                      : std::vector<std::string>{readError, "No objects found"};
        EXPECT_EQ(messages.lines, expected) << option;
        EXPECT_FALSE(std::filesystem::exists(out)) << option;
    }
}

TEST_F(RunDriver, NonFiniteCoordinatesAreNeverWritten) {
    std::string huge =
        dir.write("huge.pov", "mesh{smooth_triangle{<1e308,0,0>,<0,0,1>,<1,0,0>,<0,0,1>,<0,1,0>,<0,0,1>}}");
    // Each case pushes a coordinate past the largest double, about 1.8e308: 1e308 scaled by 10 is
    // 1e309, and two translations by 1e308 give 2e308.
    const std::vector<std::vector<std::string>> cases = {
        {huge, "-s10"},
        {"-p", huge, "-s10"},
        {in, "-r1,1e308,0,0,-1e308,0,0"},
        {"-p2", in, "-r1,1e308,0,0,-1e308,0,0"},
        {huge, "-t1e308,0,0", "-t1e308,0,0"},
    };
    for (const auto& words : cases) {
        messages.lines.clear();
        auto result = run(words);
        EXPECT_EQ(result.status, 1) << words.back();
        EXPECT_EQ(result.output, "");
        // Other lines may come before, so only the last one is checked.
        EXPECT_EQ(messages.lines.back(), "Can't write: a coordinate is not finite after the transformations");
    }
    messages.lines.clear();
    EXPECT_EQ(run({in, "-s1e400"}).status, 1);
    // 1e400 does not fit a double, so the word is refused as a scale before anything is read.
    EXPECT_EQ(messages.lines, std::vector<std::string>{"Invalid scale parameter: -s1e400"});
}

TEST_F(RunDriver, ExistingOutputWithStandardInputNeedsTheYesFlag) {
    dir.write("out.sqz", oldContent);
    // When the input is standard input, an existing output is not asked about and is refused
    // unless -y is given.
    EXPECT_EQ(run({"-i", out}, scene).status, 1);
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"File '" + out + "' exists.",
                                                        "Use the -y flag to overwrite (needed with the -i flag)."}));
    EXPECT_EQ(readFile(out), oldContent);
    EXPECT_EQ(run({"-y", "-i", out}, scene).status, 0);
    EXPECT_EQ(readFile(out), record);
}

TEST_F(RunDriver, OverwriteQuestion) {
    struct Case {
        std::string answer;
        std::string content;
        int status;
        std::string afterQuestion; // what follows the question on its stream
    };
    const std::string noAnswer = "\nUse the -y flag to overwrite.\n";
    const std::string leftAsItWas = out + " was left as it was.\n";
    // The answers show the rules: "n" and a capital "Y" keep the file, blank lines are skipped and
    // " y" after spaces overwrites, while end of input or only blank lines fail with status 1.
    for (const Case& c : {Case{"n\n", oldContent, 0, leftAsItWas}, Case{"Y\n", oldContent, 0, leftAsItWas},
                          Case{"  \n y\n", record, 0, ""}, Case{"", oldContent, 1, noAnswer},
                          Case{" \n\t\n", oldContent, 1, noAnswer}}) {
        dir.write("out.sqz", oldContent);
        auto result = run({in, out}, c.answer);
        EXPECT_EQ(result.status, c.status) << c.answer;
        // The question and what follows it go to the prompts stream.
        EXPECT_EQ(result.prompts, "File '" + out + "' exists. Overwrite? (y/n) " + c.afterQuestion);
        EXPECT_EQ(readFile(out), c.content) << c.answer;
    }
}

TEST_F(RunDriver, InvalidWordCreatesNoOutputAndLeavesAnOldOneAsItWas) {
    // An invalid word after the names fails before any output exists.
    EXPECT_EQ(run({"-y", in, out, "-k"}).status, 1);
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Invalid transformation: -k", "Try trevla --help"}));
    EXPECT_FALSE(std::filesystem::exists(out));
    dir.write("out.sqz", oldContent);
    EXPECT_EQ(run({"-y", in, out, "-k"}).status, 1);
    EXPECT_EQ(readFile(out), oldContent);
}

TEST_F(RunDriver, FailedReadLeavesAnExistingOutputAsItWas) {
    dir.write("out.sqz", oldContent);
    std::string broken = dir.write("broken.pov", "mesh { triangle { <0,0,0>, <1,0> <0,1,0 } }");
    EXPECT_EQ(run({"-y", broken, out}).status, 1);
    EXPECT_EQ(readFile(out), oldContent);
    // With -c, the scene file yields no objects, and the run fails without touching out.sqz.
    EXPECT_EQ(run({"-y", "-c", in, out}).status, 1);
    EXPECT_TRUE(messages.contains("No objects found"));
    EXPECT_EQ(readFile(out), oldContent);
}

TEST_F(RunDriver, LateSyntaxErrorReportsWhatWasReadAndWritesNothing) {
    std::string late = dir.write("late.pov", scene + "mesh { triangle { <0,0,0> <1,0,0> <0,1,0> ");
    EXPECT_EQ(run({"-y", late, out}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(out));
    // What was read so far is reported first, then the syntax error.
    EXPECT_EQ(messages.lines, (std::vector<std::string>{"Found mesh with 2 triangles and 4 points.", "Missing '}'"}));
    dir.write("out.sqz", oldContent);
    auto result = run({"-y", "-s2", late, out});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(readFile(out), oldContent);
    // Transformations are not reported because the read failed before they ran.
    EXPECT_FALSE(messages.contains("Scaling objects by 2"));
    EXPECT_EQ(run({late}).output, "");
}

TEST_F(RunDriver, FullDeviceIsAFailure) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    // Writing to /dev/full fails with ENOSPC.
    EXPECT_EQ(run({"-y", in, "/dev/full"}).status, 1);
    EXPECT_EQ(messages.lines.back(), std::string("Can't write /dev/full: ") + std::strerror(ENOSPC));
    std::FILE* full = std::fopen("/dev/full", "w");
    std::istringstream none;
    std::ostringstream prompts;
    // runConverter is called directly with empty standard input, /dev/full as standard output and
    // a stream for prompts.
    EXPECT_EQ(runConverter({"trevla", in}, {none, full, prompts}), 1);
    std::fclose(full);
    EXPECT_EQ(messages.lines.back(), std::string("Can't write standard output: ") + std::strerror(ENOSPC));
}

TEST_F(RunDriver, SettingsOfOneRunDoNotLeakIntoTheNext) {
    // Quiet, mesh keyword, rounding and epsilon are all set for this run only.
    EXPECT_EQ(run({"-q", "-m", "-r1", "-e0.5", in}).status, 0);
    EXPECT_EQ(run({in}).output, record);
    // The global settings are back to their defaults once the runs are over.
    EXPECT_FALSE(settings.quiet || settings.ignoreMeshKeyword || settings.roundValues || settings.useEpsilon);
}

} // namespace run_driver_test
} // namespace trevla
