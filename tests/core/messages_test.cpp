/*
 * Tests the shared message functions by capturing the complete lines they deliver. Text waits
 * until a newline ends it, so several calls can build one line, and printf-style formats are
 * expanded before delivery. In quiet mode printMessage output is dropped. The rows of messageCases
 * run through one parameterized test, and the fixed tests cover the quiet flag, waiting text that
 * outlives a capture, and the error count.
 */
#include "core/messages.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace trevla {
namespace messages_test {

using testing::CapturedMessages;

// The message buffer outlives every test: each test starts by ending any line
// an earlier one left waiting, before it captures the lines itself.
class Messages : public ::testing::Test {
  protected:
    void SetUp() override {
        settings = Settings{};
        {
            // The drain capture has its own scope, so it is destroyed before the test's capture is
            // made. The newline that ends a left-over line therefore never reaches the test's
            // lines.
            CapturedMessages drain;
            reportError("\n");
        }
        messages = std::make_unique<CapturedMessages>();
    }
    void TearDown() override {
        // The capture is released before the settings are reset, the reverse of the order in
        // SetUp.
        messages.reset();
        settings = Settings{};
    }

    std::unique_ptr<CapturedMessages> messages;
};

struct MessageCase {
    std::string name;
    std::function<void()> calls;
    // Expected lines without their newline, in delivery order; an empty vector means the calls
    // must deliver nothing at all.
    std::vector<std::string> lines;
};

// Gives only the case's name when gtest prints a parameter.
std::ostream& operator<<(std::ostream& out, const MessageCase& c) {
    return out << c.name;
}

class MessageLines : public Messages, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MessageLines, DeliverCompleteLines) {
    GetParam().calls();
    EXPECT_EQ(messages->lines, GetParam().lines);
}

// 5000 characters, so a message must arrive whole even when it is longer than any small formatting
// buffer.
const std::string longWord(5000, 'w');

const MessageCase messageCases[] = {
    {"PiecesJoinIntoOneLine",
     [] {
         printMessage("a");
         printMessage("b\n");
     },
     {"ab"}},
    {"SummaryBuiltFromSeveralCalls",
     [] {
         printMessage("Found mesh with ");
         printMessage("%u triangles", 12u);
         printMessage(", %u smooth\n", 3u);
     },
     {"Found mesh with 12 triangles, 3 smooth"}},
    {"EmptyLinesAreLines", [] { reportError("one\n\ntwo\n"); }, {"one", "", "two"}},
    {"NewlineAloneIsAnEmptyLine", [] { reportError("\n"); }, {""}},
    {"NothingUntilTheTextEndsWithANewline", [] { reportError("a\nb"); }, {}},
    {"WaitingLinesGoOutWithTheNextNewline",
     [] {
         // "a" goes out at once while "b" waits, and " c\n" then finishes it, giving "a" and "b
         // c".
         reportError("a\nb");
         reportError(" c\n");
     },
     {"a", "b c"}},
    {"WaitingTextStartsTheFirstOfSeveralLines",
     [] {
         reportError("a");
         reportError("b\nc\n");
     },
     {"ab", "c"}},
    {"QuietSilencesPrintMessageOnly",
     [] {
         settings.quiet = true;
         printMessage("x\n");
         reportError("y\n");
     },
     {"y"}},
    {"SilencedMessageDoesNotEndAWaitingLine",
     [] {
         // "start " waits; the silenced call must neither end it nor add to it, so "end\n"
         // completes it as "start end".
         reportError("start ");
         settings.quiet = true;
         printMessage("silenced\n");
         settings.quiet = false;
         printMessage("end\n");
     },
     {"start end"}},
    {"LongMessageArrivesWhole",
     [] { reportError("Invalid transformation: %s\n", longWord); },
     {"Invalid transformation: " + longWord}},
    {"LongMessageAfterWaitingText",
     [] {
         // Two waiting pieces of 5000 characters each join into one line of 10000.
         reportError("%s", longWord);
         reportError("%s\n", longWord);
     },
     {longWord + longWord}},
    {"SyntaxError",
     [] { reportError("Error at line %u: '%s' expected %s\n", 7u, std::string("}"), "in mesh"); },
     {"Error at line 7: '}' expected in mesh"}},
    {"LimitsReport",
     [] {
         // Each newline inside the one format ends a line, so one call gives three lines; %.12g
         // keeps twelve significant digits, so 123456789012345 becomes 1.23456789012e+14.
         reportError("%s:\n  Min = <%.12g, %.12g, %.12g>\n  Max = <%.12g, %.12g, %.12g>\n", "Limits", -1.5, 0.0, 1e-7,
                     2.0, 1.0 / 3, 123456789012345.0);
     },
     {"Limits:", "  Min = <-1.5, 0, 1e-07>", "  Max = <2, 0.333333333333, 1.23456789012e+14>"}},
    {"TwelveDigits", [] { reportError("%.12g\n", 1.0 / 3); }, {"0.333333333333"}},
    {"ShortestG",
     [] { reportError("%g %g %g %g %g %g\n", 0.5, 100000.0, 1e6, 1.0 / 3, -2.0, 1e-5); },
     {"0.5 100000 1e+06 0.333333 -2 1e-05"}},
    {"CharacterAndPercent", [] { reportError("%c%c 100%%\n", 'x', 'y'); }, {"xy 100%"}},
    {"FaultAtALine", [] { reportLineError(7, "'%s' expected %s\n", "}", "after 'mesh'"); },
     {"Error at line 7: '}' expected after 'mesh'"}},
    {"FaultAtAByteBeyond4GB", [] { reportByteError(std::uint64_t{5} << 30, "%u triangles\n", 3u); },
     {"Error at byte 5368709120: 3 triangles"}},
};

// Each row's name becomes its test name, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, MessageLines, ::testing::ValuesIn(messageCases),
                         [](const auto& info) { return info.param.name; });

TEST_F(Messages, QuietLeavesNothingWaiting) {
    settings.quiet = true;
    // The silenced "x" must not be kept waiting, or the next line would read "xy".
    printMessage("x");
    settings.quiet = false;
    reportError("y\n");
    EXPECT_EQ(messages->lines, std::vector<std::string>{"y"});
}

TEST_F(Messages, WaitingTextCarriesOverToTheNextRun) {
    // "left " stays in the shared buffer after this capture is gone and the settings are reset,
    // and the next capture gets it joined to "over".
    reportError("left ");
    messages.reset();
    settings = Settings{}; // as the next run's option parsing does

    CapturedMessages nextRun;
    printMessage("over\n");
    EXPECT_EQ(nextRun.lines, std::vector<std::string>{"left over"});
}

TEST_F(Messages, EveryErrorIsCounted) {
    // The count is shared across tests, so the check measures growth from the current total.
    std::uint64_t before = reportedErrorCount();
    reportError("a");
    reportError("b\n");
    printMessage("not an error\n");
    EXPECT_FALSE(reportLineError(3, "c\n"));
    EXPECT_FALSE(reportByteError(4, "d\n"));
    // The total grows by four because each reportError call counts, not each line. "a" and "b\n"
    // add two, the line and byte reports one each, and printMessage adds none.
    EXPECT_EQ(reportedErrorCount(), before + 4);
}

} // namespace
} // namespace trevla
