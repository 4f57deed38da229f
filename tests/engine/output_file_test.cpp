/*
 * Checks how the converter puts its output on disk, by running it on a small scene in a fresh
 * temporary folder and then looking at the folder, the output's bytes and its file status. A new
 * output gets the mode a plain create gives under the umask. An existing regular file is replaced
 * by a new file (a new inode) that keeps its mode, owner and extended attributes. Hard-linked
 * targets, pipes and descriptor names are written in place instead. Failed, killed and signalled
 * runs must leave the old file, or the whole new one, and no stray file. run collects messages
 * through the fixture's CapturedMessages, while ProgramRun starts a separate process that a test
 * can limit, read line by line or kill.
 */
#include "engine/output_file.h"
#include "program_run.h"
#include "test_support.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace trevla {
namespace output_file_test {

namespace fs = std::filesystem;
using testing::CapturedMessages;
using testing::ProgramRun;
using testing::readFile;
using testing::run;
using testing::TempDir;

// Two triangles that share two corners, so the mesh has four distinct points.
const std::string scene = "mesh { triangle{<0,0,0>,<1,0,0>,<0,1,0>} triangle{<1,0,0>,<1,1,0>,<0,1,0>} }\n";
// What the converter writes for scene, 54 bytes in all; every successful run below is compared
// against it byte for byte.
const std::string record = "\"SQZ1\",\n4,\n0,0,0,0,1,0,1,0,0,1,1,0,\n2,0,\n0,2,1,2,3,1,\n";
// Given to a file before a run, so a test can tell whether the run left that file as it was.
const std::string oldContent = "precious\n";

// The names in a folder, hidden ones included.
std::set<std::string> namesIn(const std::string& folder) {
    // A set, so order does not matter; comparing it with the exact expected set catches any
    // leftover temporary file.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// If stat fails, the zeroed struct comes back, so a missing file shows up as mode 0 and inode 0 in
// the expectations instead of stopping the test here.
struct stat statusOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status;
}

// A mesh large enough that writing it takes a while: about n triangles.
std::string largeScene(const TempDir& dir, int n) {
    std::string path = dir.path("large.pov");
    std::ofstream out(path);
    out << "mesh {\n";
    // Each triangle's coordinates change with i, so n sets both the line count and how long the
    // run takes.
    for (int i = 0; i < n; ++i)
        out << "triangle{<" << i * 0.001 << ",0," << i * 0.003 << ">,<" << i * 0.001 + 1 << ",1,0>,<0," << i * 0.002
            << ",1>}\n";
    out << "}\n";
    return path;
}

// dir is declared first, so it exists before in, out and folder are initialised from it; each test
// gets its own folder.
class OutputFile : public ::testing::Test {
  protected:
    TempDir dir;
    CapturedMessages messages;
    std::string in = dir.write("in.pov", scene);
    std::string out = dir.path("out.sqz");
    // The temporary folder itself, which namesIn lists.
    std::string folder = dir.path("");
};

TEST_F(OutputFile, NewFileGetsTheModeOfAPlainCreate) {
    // With umask 027, a create asking for 0666 ends up with 0640; the old mask is restored right
    // after the run so other tests are not affected.
    mode_t before = umask(027);
    EXPECT_EQ(run({in, out}).status, 0);
    umask(before);
    EXPECT_EQ(readFile(out), record);
    // Masking with 07777 keeps the permission and special bits and drops the file type bits.
    EXPECT_EQ(statusOf(out).st_mode & 07777, 0640u);
}

TEST_F(OutputFile, ExistingFileIsReplacedWholeAndKeepsItsMode) {
    dir.write("out.sqz", oldContent);
    // The replacement must carry this mode over from the old file.
    chmod(out.c_str(), 0604);
    ino_t oldFile = statusOf(out).st_ino;
    EXPECT_EQ(run({"-y", in, out}).status, 0);
    EXPECT_EQ(readFile(out), record);
    EXPECT_EQ(statusOf(out).st_mode & 07777, 0604u);
    // A different inode shows that the old file was replaced by a new one rather than rewritten.
    EXPECT_NE(statusOf(out).st_ino, oldFile);
    // Only the two names remain, so no temporary file was left beside the output.
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"in.pov", "out.sqz"}));
}

// A replaced file keeps its owner and group where the process may give
// them (here as the superuser), and its extended attributes.
TEST_F(OutputFile, AReplacedFileKeepsItsOwnerAndAttributes) {
    dir.write("out.sqz", oldContent);
    // chown is tried only as the superuser, and owned is true only if it succeeded.
    const bool owned = geteuid() == 0 && chown(out.c_str(), 65534, 65534) == 0;
    const std::string value = "kept";
    // setxattr fails where the filesystem takes no user attributes; that half of the check is then
    // left out.
    const bool attributed = setxattr(out.c_str(), "user.trevla", value.data(), value.size(), 0) == 0;
    // The test is skipped only when neither property could be given.
    if (!owned && !attributed)
        GTEST_SKIP() << "neither an owner nor an attribute can be given here";
    EXPECT_EQ(run({"-y", in, out}).status, 0);
    EXPECT_EQ(readFile(out), record);
    if (owned) {
        EXPECT_EQ(statusOf(out).st_uid, 65534u);
        EXPECT_EQ(statusOf(out).st_gid, 65534u);
    }
    if (attributed) {
        // A zeroed buffer of 16 bytes holds the 4-byte value plus a terminator, so
        // std::string(got) ends at the value.
        char got[16] = {};
        EXPECT_EQ(getxattr(out.c_str(), "user.trevla", got, sizeof got), static_cast<ssize_t>(value.size()));
        EXPECT_EQ(std::string(got), value);
    }
}

TEST_F(OutputFile, SymbolicLinksAreFollowed) {
    dir.write("real.sqz", oldContent);
    // The relative target resolves against the link's own folder.
    fs::create_symlink("real.sqz", dir.path("link.sqz"));
    // This link's target does not exist yet, so writing through it must create made.sqz.
    fs::create_symlink("made.sqz", dir.path("dangling.sqz"));
    EXPECT_EQ(run({"-y", in, dir.path("link.sqz")}).status, 0);
    EXPECT_EQ(run({"-y", in, dir.path("dangling.sqz")}).status, 0);
    // Both links stay links; the bytes went to their targets.
    EXPECT_TRUE(fs::is_symlink(dir.path("link.sqz")));
    EXPECT_TRUE(fs::is_symlink(dir.path("dangling.sqz")));
    EXPECT_EQ(readFile(dir.path("real.sqz")), record);
    EXPECT_EQ(readFile(dir.path("made.sqz")), record);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"in.pov", "real.sqz", "link.sqz", "made.sqz", "dangling.sqz"}));
}

TEST_F(OutputFile, HardLinkedTargetIsWrittenInPlace) {
    // Two rounds: old content of 9 bytes, shorter than the 54-byte record, then 109 bytes, longer,
    // so writing in place must also cut off the old tail.
    for (const std::string& old : {oldContent, oldContent + std::string(100, 'x')}) {
        dir.write("out.sqz", old);
        // A second name for the same inode, which makes replacing the file by a new one
        // unacceptable.
        fs::create_hard_link(out, dir.path("other.sqz"));
        ino_t file = statusOf(out).st_ino;
        EXPECT_EQ(run({"-y", in, out}).status, 0);
        // The same inode shows the file was written in place, so other.sqz sees the new bytes too.
        EXPECT_EQ(statusOf(out).st_ino, file);
        EXPECT_EQ(readFile(out), record);
        EXPECT_EQ(readFile(dir.path("other.sqz")), record);
        EXPECT_EQ(namesIn(folder), (std::set<std::string>{"in.pov", "out.sqz", "other.sqz"}));
        // Removed so the next round's create_hard_link does not fail on an existing name.
        fs::remove(dir.path("other.sqz"));
    }
}

// A hard-linked target is overwritten only once all of the new bytes were
// written and room for them is reserved: a full disk before that (here a
// file size limit) leaves it, and its links, as they were.
TEST_F(OutputFile, AFailedWriteLeavesAHardLinkedTargetAsItWas) {
    dir.write("out.sqz", oldContent);
    fs::create_hard_link(out, dir.path("other.sqz"));
    // Standard input is /dev/null and the third argument sets the file size limit that makes the
    // write fail with EFBIG; -q keeps program.messages down to the error line.
    ProgramRun program({"-y", "-q", in, out}, "/dev/null", 16);
    EXPECT_EQ(program.finish(), 1);
    EXPECT_EQ(program.messages, "Can't write " + out + ": " + std::strerror(EFBIG) + "\n");
    EXPECT_EQ(readFile(out), oldContent);
    // A link count of 2 shows that neither name was unlinked or replaced.
    EXPECT_EQ(statusOf(out).st_nlink, 2u);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"in.pov", "out.sqz", "other.sqz"}));
}

// Every way a run can fail after the output was named leaves nothing new:
// no output file, no temporary file, nothing on standard output.
TEST_F(OutputFile, AFailedRunCreatesNothing) {
    // late ends in an unfinished mesh after a whole one; huge has a coordinate of 1e308, which
    // scaling by 10 pushes beyond the largest double.
    std::string late = dir.write("late.pov", scene + "mesh { triangle { <0,0,0> ");
    std::string huge = dir.write("huge.pov", "mesh{triangle{<1e308,0,0>,<1,0,0>,<0,1,0>}}");
    // Each word list fails only after the output name is known: a bad word after the names, a
    // reader that finds nothing, a late syntax error, transformations that are refused or
    // overflow.
    const std::vector<std::vector<std::string>> failures = {
        {in, out, "-k"},     {"-c", in, out},        {late, out},          {in, out, "-r1,0,0,0,0,0,0"},
        {huge, out, "-s10"}, {"-o", in, out, "-s2"}, {in, out, "-s1e400"},
    };
    for (const auto& words : failures) {
        auto result = run(words);
        EXPECT_EQ(result.status, 1) << words[1];
        EXPECT_EQ(result.output, "");
        // Only the three inputs may remain: no out.sqz and no temporary file.
        EXPECT_EQ(namesIn(folder), (std::set<std::string>{"in.pov", "late.pov", "huge.pov"})) << words[1];
    }
}

TEST_F(OutputFile, CantCreateIsFoundBeforeReadingWithoutCreatingAnything) {
    fs::create_directory(dir.path("sub"));
    // Each name fails with its own errno: a missing folder on the way (ENOENT), an existing folder
    // (EISDIR), and a path through a regular file (ENOTDIR).
    const std::pair<std::string, int> cases[] = {
        {dir.path("no/such/folder/out.sqz"), ENOENT},
        {dir.path("sub"), EISDIR},
        {dir.path("in.pov/out.sqz"), ENOTDIR},
    };
    for (const auto& [name, error] : cases) {
        messages.lines.clear();
        EXPECT_EQ(run({"-y", in, name}).status, 1);
        // Only the create message appears, with nothing about the scene, showing the output is
        // checked before the input is read.
        EXPECT_EQ(messages.lines, std::vector<std::string>{"Can't create " + name + ": " + std::strerror(error)});
    }
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"in.pov", "sub"}));
    EXPECT_TRUE(namesIn(dir.path("sub")).empty());
}

TEST_F(OutputFile, FoldersAndFilesWeMayNotWriteAreRefused) {
    // The superuser passes permission checks, so refusals cannot be tested as root.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    fs::create_directory(dir.path("locked"));
    // A folder without write permission, in which nothing can be created.
    chmod(dir.path("locked").c_str(), 0555);
    dir.write("readonly.sqz", oldContent);
    // A read-only file in a writable folder is still refused with EACCES even with -y, rather than
    // replaced by a new file.
    chmod(dir.path("readonly.sqz").c_str(), 0444);
    for (const std::string& name : {dir.path("locked/out.sqz"), dir.path("readonly.sqz")}) {
        messages.lines.clear();
        EXPECT_EQ(run({"-y", in, name}).status, 1);
        EXPECT_EQ(messages.lines, std::vector<std::string>{"Can't create " + name + ": " + std::strerror(EACCES)});
    }
    EXPECT_EQ(readFile(dir.path("readonly.sqz")), oldContent);
    EXPECT_TRUE(namesIn(dir.path("locked")).empty());
    chmod(dir.path("locked").c_str(), 0755);
}

TEST_F(OutputFile, AShortWriteLeavesTheOldFile) {
    dir.write("out.sqz", oldContent);
    // The same size limit as in the hard-link test, here with a single name: the old file stays
    // and no temporary file is left.
    ProgramRun program({"-y", "-q", in, out}, "/dev/null", 16);
    EXPECT_EQ(program.finish(), 1);
    EXPECT_EQ(program.messages, "Can't write " + out + ": " + std::strerror(EFBIG) + "\n");
    EXPECT_EQ(readFile(out), oldContent);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"in.pov", "out.sqz"}));
}

TEST_F(OutputFile, AKilledRunLeavesTheOldFileOrTheWholeNewOne) {
    // 60000 triangles make the run long enough to be killed while it writes.
    std::string large = largeScene(dir, 60000);
    std::string complete = dir.path("complete.sqz");
    // The reference output with the same options, written under another name.
    ASSERT_EQ(ProgramRun({"-q", "-x", large, complete}).finish(), 0);
    dir.write("out.sqz", oldContent);
    // The point block is on its way to the disk when the strips are built.
    ProgramRun program({"-y", "-x", large, out});
    // Progress lines are read until this one; the loop also ends if the program's output ends
    // first.
    for (std::string line; program.nextLine(line) && line != "Calculating extra compression...";) {
    }
    // SIGKILL cannot be caught, so no cleanup runs; only the output's content is checked here, not
    // the folder's names.
    program.kill(SIGKILL);
    // finish is expected to give -1 for a run that a signal ended.
    EXPECT_EQ(program.finish(), -1);
    std::string content = readFile(out);
    // Either the old bytes or the whole new record, never a part of the new one.
    EXPECT_TRUE(content == oldContent || content == readFile(complete)) << content.size() << " bytes";
}

// The signals that end a run remove the temporary file, and the run still
// dies of the signal.
TEST_F(OutputFile, ASignalledRunLeavesNoTemporaryFile) {
    // A larger mesh so the run is still busy when each signal arrives.
    std::string large = largeScene(dir, 200000);
    // Each round puts oldContent back, so every signal is checked against the same starting file.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        dir.write("out.sqz", oldContent);
        // The temporary file holds the point block when the strips are built.
        ProgramRun program({"-y", "-x", large, out});
        for (std::string line; program.nextLine(line) && line != "Calculating extra compression...";) {
        }
        program.kill(signal);
        EXPECT_EQ(program.finish(), -1) << signal;
        EXPECT_EQ(readFile(out), oldContent) << signal;
        // The folder holds no temporary file and out.sqz keeps the old bytes.
        EXPECT_EQ(namesIn(folder), (std::set<std::string>{"in.pov", "large.pov", "out.sqz"})) << signal;
    }
}

TEST_F(OutputFile, ConcurrentRunsLeaveOneWholeOutput) {
    // One run uses -x and one does not, so their records differ and a mix of the two would be
    // noticed.
    std::string large = largeScene(dir, 30000);
    std::string strips = dir.path("strips.sqz"), tuples = dir.path("tuples.sqz");
    // References for both kinds of output, written one after the other.
    ASSERT_EQ(ProgramRun({"-q", "-x", large, strips}).finish(), 0);
    ASSERT_EQ(ProgramRun({"-q", large, tuples}).finish(), 0);
    // Both runs start before either is waited for, so they write the same name at the same time.
    ProgramRun first({"-q", "-y", "-x", large, out});
    ProgramRun second({"-q", "-y", large, out});
    EXPECT_EQ(first.finish(), 0);
    EXPECT_EQ(second.finish(), 0);
    std::string content = readFile(out);
    // The output must equal one whole reference, not a blend of both.
    EXPECT_TRUE(content == readFile(strips) || content == readFile(tuples)) << content.size() << " bytes";
    // Neither run leaves a temporary file behind.
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"in.pov", "large.pov", "strips.sqz", "tuples.sqz", "out.sqz"}));
}

TEST_F(OutputFile, APipeIsWrittenInPlace) {
    std::string fifo = dir.path("out.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening the reading end with O_NONBLOCK returns at once without a writer, and a reader being
    // open lets the converter's open for writing go ahead.
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(run({"-y", in, fifo}).status, 0);
    char text[256];
    // One read of up to 256 bytes is enough for the 54-byte record, which waits in the pipe after
    // the converter ends.
    ssize_t n = read(reader, text, sizeof text);
    close(reader);
    // A failed read, n negative, counts as nothing read.
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(n > 0 ? n : 0)), record);
    // The FIFO was written to, not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"in.pov", "out.fifo"}));
}

// Runs the built program through the shell in the folder; its status.
int shellRun(const std::string& folder, const std::string& command) {
    // The binary's path goes into the shell variable T, and commands run it as "$T" from inside
    // the folder.
    const std::string line = "cd '" + folder + "' && T='" + TREVLA_BINARY + "'; " + command;
    const int status = std::system(line.c_str());
    // -1 when the shell did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A name of one of the process's descriptors is written to that descriptor
// itself, as standard output is: appended to what it holds, never
// truncated or replaced, whatever stands behind it (a file, a pipe).
TEST_F(OutputFile, DescriptorNamesAreWrittenThroughTheDescriptor) {
    dir.write("log.txt", oldContent);
    // Standard output is log.txt opened for appending, so the record follows the old content.
    EXPECT_EQ(shellRun(folder, "\"$T\" -y -q in.pov /dev/stdout >>log.txt"), 0);
    EXPECT_EQ(readFile(dir.path("log.txt")), oldContent + record);
    // Descriptor 3 is also opened for appending, so a second record follows the first.
    EXPECT_EQ(shellRun(folder, "\"$T\" -q in.pov /dev/fd/3 3>>log.txt"), 0);
    EXPECT_EQ(readFile(dir.path("log.txt")), oldContent + record + record);
    // Descriptor 1 is a pipe into cat, so only writing through it can fill piped.txt.
    EXPECT_EQ(shellRun(folder, "\"$T\" -q in.pov /proc/self/fd/1 | cat >piped.txt"), 0);
    EXPECT_EQ(readFile(dir.path("piped.txt")), record);
    // With -q nothing else goes to standard error, so err.txt holds just the record.
    EXPECT_EQ(shellRun(folder, "\"$T\" -q in.pov /dev/stderr 2>err.txt"), 0);
    EXPECT_EQ(readFile(dir.path("err.txt")), record);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"in.pov", "log.txt", "piped.txt", "err.txt"}));
}

TEST_F(OutputFile, DescriptorsNotOursOrNotOpenForWritingAreRefused) {
    // Another process's descriptor is refused with Permission denied; messages go to err.txt.
    EXPECT_EQ(shellRun(folder, "\"$T\" -q in.pov /proc/1/fd/1 2>err.txt"), 1);
    EXPECT_EQ(readFile(dir.path("err.txt")), "Can't create /proc/1/fd/1: Permission denied\n");
    // Descriptor 7 is not open in the run, giving Bad file descriptor.
    EXPECT_EQ(shellRun(folder, "\"$T\" -q in.pov /dev/fd/7 2>err.txt"), 1);
    EXPECT_EQ(readFile(dir.path("err.txt")), "Can't create /dev/fd/7: Bad file descriptor\n");
    dir.write("other.txt", oldContent);
    // A descriptor open only for reading is refused the same way, and the file behind it keeps its
    // bytes.
    EXPECT_EQ(shellRun(folder, "\"$T\" -q in.pov /dev/fd/3 3<other.txt 2>err.txt"), 1);
    EXPECT_EQ(readFile(dir.path("err.txt")), "Can't create /dev/fd/3: Bad file descriptor\n");
    EXPECT_EQ(readFile(dir.path("other.txt")), oldContent);
}

// Pieces of every size written through the buffer, single characters, short
// texts crossing the end of its block and texts larger than the block, come
// out in order and whole.
TEST(CStreamBuffer, PassesOnEveryPieceInOrder) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::string expected;
    {
        // The buffer lives in its own block, so it is destroyed before the file is rewound and
        // read.
        CStreamBuffer buffer(file);
        std::ostream out(&buffer);
        for (int round = 0; round < 3; ++round)
            for (std::size_t size : {1u, 7u, 4093u, 65536u, 65537u, 200000u, 1u, 30000u}) {
                std::string piece(size, static_cast<char>('a' + (size + round) % 26));
                piece.back() = '\n';
                if (size == 1)
                    out.put(piece[0]);
                else
                    out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
                // A flush after each piece makes the buffer pass on partly filled blocks as well.
                out.flush();
                expected += piece;
            }
        ASSERT_TRUE(buffer.flushAll());
    }
    std::rewind(file);
    // One byte more than expected, so any extra output would show as a larger size.
    std::string written(expected.size() + 1, '\0');
    written.resize(std::fread(written.data(), 1, written.size(), file));
    std::fclose(file);
    EXPECT_EQ(written.size(), expected.size());
    // EXPECT_TRUE reports a mismatch without printing two strings of about 1.1 MB each.
    EXPECT_TRUE(written == expected);
}

} // namespace
} // namespace trevla
