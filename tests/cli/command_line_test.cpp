#include "program_run.h"
#include "test_support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trevla {
namespace command_line_test {

struct Outcome {
    int status = -1;
    std::string output;
};

// Runs the trevla program through the shell; `arguments` are appended to its
// path, and `before` is a shell command run first in the same shell.
Outcome runProgram(const std::string& arguments, const std::string& before = "") {
    Outcome outcome;
    std::string command = before + "'" + TREVLA_BINARY + "' " + arguments;
    std::FILE* pipe = popen(command.c_str(), "r");
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        outcome.output.append(chunk, n);
    int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Runs the trevla program with its standard output and standard error on a
// pseudo-terminal, and returns everything the terminal showed.
Outcome runOnTerminal(const std::vector<std::string>& words) {
    int terminal;
    pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        testing::execTrevla(words);
    }
    Outcome outcome;
    char chunk[4096];
    for (ssize_t n; (n = read(terminal, chunk, sizeof chunk)) > 0;)
        outcome.output.append(chunk, static_cast<std::size_t>(n));
    int status = 0;
    waitpid(child, &status, 0);
    close(terminal);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A scene of about `megabytes` MB: one mesh of many triangles.
std::string largeScene(const testing::TempDir& dir, int megabytes) {
    std::string path = dir.path("large.pov");
    std::ofstream scene(path);
    scene << "mesh {\n";
    const std::string entry = "  triangle { <0.123456789, 1.23456789, 2.3456789>, <3.456789, 4.56789, 5.6789>, ";
    for (long i = 0; scene.tellp() < megabytes * 1000000L; ++i)
        scene << entry << "<" << i << ", 0, 0> }\n";
    scene << "}\n";
    return path;
}

TEST(CommandLine, HelpAndVersionComeFirstAlone) {
    Outcome help = runProgram("--help 2>/dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with("Usage: trevla [options] input [output] [transformations]\n"));
    // Every option and every transformation word has a line of its own that
    // starts with it and says what it does.
    for (const char* word : {"-b ",
                             "-c ",
                             "-d ",
                             "-e[n] ",
                             "-i ",
                             "-m ",
                             "-n[n] ",
                             "-o[n] ",
                             "-p ",
                             "-p2 ",
                             "-q ",
                             "-r[n] ",
                             "-u ",
                             "-x ",
                             "-y ",
                             "--from=F ",
                             "-s<f> ",
                             "-t<x>,<y>,<z> ",
                             "-r<a>,<x1>,<y1>,<z1>,<x2>,<y2>,<z2> ",
                             "-swap<a><b> ",
                             "-cb ",
                             "-b[<size>] ",
                             "-b- ",
                             "-b+ "}) {
        std::size_t at = help.output.find(std::string("\n  ") + word);
        ASSERT_NE(at, std::string::npos) << word;
        std::string line = help.output.substr(at + 1, help.output.find('\n', at + 1) - at - 1);
        EXPECT_GT(line.size(), std::string(word).size() + 8) << line;
    }
    Outcome version = runProgram("--version 2>/dev/null");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "trevla 2.1\n");
}

TEST(CommandLine, OtherSpellingsStayInvalidOptions) {
    for (auto [word, hint] : {std::pair{"-h", "Try trevla --help\n"},
                              {"-v", "Try trevla --help\n"},
                              {"'-?'", "Try trevla --help\n"},
                              {"--helpme", "Try trevla --help\n"}}) {
        Outcome outcome = runProgram(std::string("-q ") + word + " 2>&1");
        EXPECT_EQ(outcome.status, 1) << word;
        std::string shown = word[0] == '\'' ? std::string(word + 1, 2) : word;
        EXPECT_EQ(outcome.output, "Invalid option: " + shown + "\n" + hint);
    }
    Outcome late = runProgram("-q --help 2>&1");
    EXPECT_EQ(late.status, 1);
}

// No answer can come from an empty standard input, nor from a closed one,
// which reads as empty: the input file never takes its place (its "y"
// would be taken for the answer).
TEST(CommandLine, AnOverwriteQuestionWithoutAnswerFails) {
    testing::TempDir dir;
    std::string in = dir.write("in.pov", "y mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}");
    std::string out = dir.write("out.sqz", "kept\n");
    for (const std::string redirection : {"</dev/null", "<&-"}) {
        Outcome unanswered = runProgram("'" + in + "' '" + out + "' " + redirection + " 2>&1");
        EXPECT_EQ(unanswered.status, 1) << redirection;
        EXPECT_EQ(unanswered.output, "File '" + out + "' exists. Overwrite? (y/n) \nUse the -y flag to overwrite.\n")
            << redirection;
    }
    Outcome declined = runProgram("'" + in + "' '" + out + "' 2>&1 <<END\nn\nEND");
    EXPECT_EQ(declined.status, 0);
    EXPECT_EQ(declined.output, "File '" + out + "' exists. Overwrite? (y/n) " + out + " was left as it was.\n");
    EXPECT_EQ(testing::readFile(out), "kept\n");
}

// An OBJ file of one face with `corners` corners around its three points.
std::string objOfOneFace(const testing::TempDir& dir, long corners) {
    std::string path = dir.path("face.obj");
    std::ofstream obj(path);
    obj << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf";
    for (long i = 0; i < corners; i += 3)
        obj << " 1 2 3";
    obj << "\n";
    return path;
}

// An SQZ file that announces 100 million points and then holds 1.5 GB of
// zeros, taking no room on the disk.
std::string sparseSqz(const testing::TempDir& dir) {
    std::string path = dir.write("sparse.sqz", "\"SQZ1\",\n100000000,\n");
    std::filesystem::resize_file(path, 1500L << 20);
    return path;
}

// An input that needs more memory than the process may have ends the run
// with a message and status 1, and writes nothing.
TEST(CommandLine, RunningOutOfMemoryIsReported) {
    if (testing::underAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer ignores ulimit -v and aborts on a failed allocation";
    testing::TempDir dir;
    const std::string out = dir.path("out.sqz");
    const std::string face = objOfOneFace(dir, 30'000'000);
    const std::string sqz = sparseSqz(dir);
    const struct {
        std::string arguments; // before the output name
        std::string input;
    } cases[] = {
        {"--from=gltf /dev/zero", "/dev/zero"}, // a glTF file is read whole before it is parsed
        {"'" + face + "'", face},               // a legitimate face of 30 million corners
        {"-c '" + sqz + "'", sqz},              // the points an SQZ record announces are reserved
    };
    for (const auto& c : cases) {
        Outcome outcome = runProgram(c.arguments + " '" + out + "' 2>&1", "ulimit -v 1000000; ");
        EXPECT_EQ(outcome.status, 1) << c.arguments;
        EXPECT_EQ(outcome.output, "Not enough memory to read " + c.input + "\n") << c.arguments;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.arguments;
    }
}

// Names in messages show control characters as escapes and keep every
// other byte; bytes of a quoted token that are not printable ASCII are
// escaped too.
TEST(CommandLine, MessagesShowUnprintableBytesAsEscapes) {
    testing::TempDir dir;
    const std::string folder = dir.path("k\xc3\xb6rper");
    std::filesystem::create_directory(folder);
    const std::string bad = folder + "/bad.obj";
    std::ofstream(bad) << "v 3\xef\xbf\xbd"
                          "9 0 0\n";
    Outcome token = runProgram("'" + bad + "' 2>&1");
    EXPECT_EQ(token.status, 1);
    EXPECT_EQ(token.output, "Error at line 1: number expected, found '3\\xef\\xbf\\xbd9'\nNo objects found\n");
    Outcome name = runProgram("\"$(printf 'a\\nb.pov')\" 2>&1");
    EXPECT_EQ(name.status, 1);
    EXPECT_EQ(name.output, "Can't open a\\x0ab.pov: No such file or directory\n");
}

TEST(CommandLine, NoArgumentsHintsOnlyOnATerminal) {
    Outcome piped = runProgram("2>&1");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.output, "");
    Outcome terminal = runOnTerminal({});
    EXPECT_EQ(terminal.status, 0);
    EXPECT_EQ(terminal.output, "trevla: nothing to convert; see trevla --help\r\n");
}

TEST(CommandLine, ProgressLineOnlyOnATerminalForLargeFiles) {
    testing::TempDir dir;
    std::string scene = largeScene(dir, 10);
    std::string out = dir.path("out.sqz");
    Outcome terminal = runOnTerminal({"-y", scene, out});
    EXPECT_EQ(terminal.status, 0);
    std::size_t shown = terminal.output.find("Reading: ");
    ASSERT_NE(shown, std::string::npos) << terminal.output;
    std::size_t summary = terminal.output.find("Found mesh with ");
    ASSERT_NE(summary, std::string::npos);
    EXPECT_LT(shown, summary);
    EXPECT_EQ(terminal.output[summary - 1], '\r') << "the line is erased before a message";
    Outcome quiet = runOnTerminal({"-q", "-y", scene, out});
    EXPECT_EQ(quiet.output, "");
    Outcome piped = runProgram("-y '" + scene + "' '" + out + "' 2>&1");
    EXPECT_EQ(piped.output.find("Reading: "), std::string::npos);
    EXPECT_TRUE(piped.output.starts_with("Found mesh with "));
    std::string small = dir.write("small.pov", "mesh{triangle{<0,0,0>,<1,0,0>,<0,1,0>}}");
    Outcome smallOnTerminal = runOnTerminal({"-y", small, out});
    EXPECT_EQ(smallOnTerminal.output, "Found mesh with 1 triangles and 3 points.\r\n");
}

} // namespace command_line_test
} // namespace trevla
