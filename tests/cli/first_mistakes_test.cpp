#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace trevla {
namespace first_mistakes_test {

using Lines = std::vector<std::string>;

// A command a new user types in a folder that holds a copy of examples/,
// quad.obj, quad.txt (OBJ text under another name) and existing.sqz, with
// what it reads from standard input; the line that follows the mistake, and
// the run's status.
struct MistakeCase {
    std::string command; // shell words after `trevla`
    std::string line;
    int status;
    std::string input = {};
};

std::ostream& operator<<(std::ostream& out, const MistakeCase& c) {
    return out << "trevla " << c.command;
}

const std::string transformationsGoAfter = " is a transformation, and transformations go after the file names: ";

const MistakeCase mistakeCases[] = {
    // Transformations before the file names.
    {"-r1.5707963,0,0,0,0,1,0 examples/scan.pov r.sqz",
     "-r1.5707963,0,0,0,0,1,0" + transformationsGoAfter + "trevla examples/scan.pov r.sqz -r1.5707963,0,0,0,0,1,0", 0},
    {"-s2 examples/still_life.pov out.sqz",
     "-s2" + transformationsGoAfter + "trevla examples/still_life.pov out.sqz -s2", 1},
    {"-y -t0,1,0 examples/still_life.pov out.sqz",
     "-t0,1,0" + transformationsGoAfter + "trevla -y examples/still_life.pov out.sqz -t0,1,0", 1},
    {"-swapyz examples/still_life.pov out.sqz",
     "-swapyz" + transformationsGoAfter + "trevla examples/still_life.pov out.sqz -swapyz", 1},
    {"-s 2 examples/still_life.pov m.sqz", "-s2" + transformationsGoAfter + "trevla examples/still_life.pov m.sqz -s2",
     1},
    {"-b10 examples/still_life.pov", "-b10" + transformationsGoAfter + "trevla examples/still_life.pov -b10", 1},
    // Numbers apart from their letter, before and after the file names.
    {"-e 0.001 examples/scan.pov out.sqz", "write -e0.001: an option's number follows its letter", 1},
    {"-r 3 examples/scan.pov out.sqz", "write -r3: an option's number follows its letter", 1},
    {"-o 0.1 examples/dish.pov out.sqz", "write -o0.1: an option's number follows its letter", 1},
    {"--smooth 45 examples/dish.pov out.sqz", "write --smooth=45", 1},
    {"-e0.001 examples/scan.pov out.sqz -r 3",
     "Options go before the file names: trevla -e0.001 -r3 examples/scan.pov out.sqz", 1},
    // Decimal commas.
    {"-e0,001 examples/scan.pov out.sqz", "write 0.001: numbers take a point", 0},
    {"-o0,1 examples/dish.pov out.sqz", "write 0.1: numbers take a point", 0},
    {"examples/scan.pov out.sqz -s0,5", "write 0.5: numbers take a point", 0},
    // Unknown words, --from and '-'.
    {"-k examples/scan.pov", "Try trevla --help", 1},
    {"-X examples/scan.pov", "Try trevla --help", 1},
    {"-V", "Try trevla --help", 1},
    {"-x --help", "Try trevla --help", 1},
    {"--from obj quad.obj", "write --from=obj", 1},
    {"--from=xyz quad.obj", "write --from=FORMAT, where FORMAT is one of: sqz, obj, stl, ply, off, gltf, glb, pov", 1},
    {"examples/scan.pov -", "To write to standard output, leave out the output name: trevla examples/scan.pov", 1},
    // What the first bytes say.
    {"quad.txt", "It looks like an OBJ file: add --from=obj.", 1},
    {"-i", "It looks like an OBJ file: add --from=obj.", 1, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
    // The overwrite question answered no.
    {"examples/scan.pov existing.sqz", "existing.sqz was left as it was.", 0, "n\n"},
};

class FirstMistakes : public ::testing::TestWithParam<MistakeCase> {
  public:
    // A folder as a new user has it after the README's first command.
    static void newFolder(const testing::TempDir& dir) {
        std::filesystem::copy(std::string(TREVLA_SOURCE_DIR) + "/examples", dir.path("examples"));
        const std::string quad = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n";
        dir.write("quad.obj", quad);
        dir.write("quad.txt", quad);
        dir.write("existing.sqz", "kept\n");
    }

    // Runs `trevla WORDS` (a shell command line) in the folder with the
    // program on the PATH, so it shows its commands as `trevla ...`, and the
    // input on standard input; the status and the lines of standard error.
    static std::pair<int, Lines> run(const testing::TempDir& dir, const std::string& words,
                                     const std::string& input = "") {
        const std::string binaryDir = std::filesystem::path(TREVLA_BINARY).parent_path();
        const std::string inputFile = dir.write("standard-input", input);
        const std::string command = "cd '" + dir.path("") + "' && PATH='" + binaryDir + "':\"$PATH\" trevla " + words +
                                    " <'" + inputFile + "' 2>&1 >/dev/null";
        std::FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            output.append(chunk, n);
        const int status = pclose(pipe);
        Lines lines;
        for (std::size_t start = 0; start < output.size();) {
            const std::size_t end = output.find('\n', start);
            lines.push_back(output.substr(start, end - start));
            start = end == std::string::npos ? output.size() : end + 1;
        }
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, lines};
    }
};

TEST_P(FirstMistakes, GetTheirLineAndStatus) {
    testing::TempDir dir;
    newFolder(dir);
    auto [status, lines] = run(dir, GetParam().command, GetParam().input);
    EXPECT_EQ(status, GetParam().status);
    // The overwrite question has no line break of its own: the answer's echo
    // ends its line on a terminal, so through a pipe the line follows it.
    const auto endsTheLine = [&](const std::string& l) { return l.ends_with(GetParam().line); };
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), endsTheLine)) << ::testing::PrintToString(lines);
    EXPECT_LE(std::count(lines.begin(), lines.end(), "Try trevla --help"), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, FirstMistakes, ::testing::ValuesIn(mistakeCases));

// The commands the hints of the table show.
std::vector<std::string> hintCommands() {
    std::vector<std::string> commands;
    for (const MistakeCase& c : mistakeCases)
        if (const std::size_t at = c.line.find(": trevla "); at != std::string::npos)
            commands.push_back(c.line.substr(at + 9));
    return commands;
}

class HintCommands : public ::testing::TestWithParam<std::string> {};

// A hint that shows a command shows one that runs, in a folder of its own.
TEST_P(HintCommands, Run) {
    testing::TempDir dir;
    FirstMistakes::newFolder(dir);
    auto [status, lines] = FirstMistakes::run(dir, GetParam());
    EXPECT_EQ(status, 0) << ::testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(Table, HintCommands, ::testing::ValuesIn(hintCommands()));

} // namespace first_mistakes_test
} // namespace trevla
