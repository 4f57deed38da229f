#include "test_support.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace didodadud {
namespace quit_during_run_test {

using trevla::testing::TempDir;

// The program quits during a run (see quit_during_run_main.cpp): it waits
// for the run to stop, which the pane shows, says nothing on standard error,
// ends with status 0, and leaves no output and no temporary file.
TEST(QuitDuringRun, EndsTheProgramCleanlyAndWritesNothing) {
    TempDir dir;
    QProcess program;
    program.setProgram(QUIT_DURING_RUN_PROGRAM);
    const std::string input = dir.path("held.pov");
    program.setArguments({QString::fromStdString(input)});
    // Qt warns of a missing or open runtime folder, so the program gets one.
    const std::string runtime = dir.path("runtime");
    std::filesystem::create_directory(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    program.setProcessEnvironment(environment);
    program.start();
    ASSERT_TRUE(program.waitForFinished(-1)) << program.errorString().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    EXPECT_EQ(program.readAllStandardOutput().toStdString(),
              "trevla -y " + input + " " + dir.path("held.sqz") + " \nCancelled.\n" + std::string(50, '-') + "\n");
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path("")))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"held.pov", "runtime"}));
}

} // namespace quit_during_run_test
} // namespace didodadud
