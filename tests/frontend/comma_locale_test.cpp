// Qt sets the C library's locale from the environment when the application
// starts. This test runs in a process of its own, started with a locale whose
// decimal point is a comma, and checks that a run from the window still reads
// and writes numbers with points.

#include "frontend/application.h"
#include "frontend/main_window.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace didodadud {
namespace comma_locale_test {

using testing::control;
using trevla::testing::readFile;
using trevla::testing::TempDir;

// Every number has a point: the epsilon 0.5 merges <1.75,0.25,0> into
// <1.5,0,0>, which a misread "0.5" (as 0) would not do.
const std::string scene = "mesh {\n"
                          "  triangle { <0, 0, 0>, <1.5, 0, 0>, <0, 1e-05, 1> }\n"
                          "  triangle { <1.5, 0, 0>, <1.75, 0.25, 0>, <0, 1.5, 0.5> }\n"
                          "}\n";
const std::string expected = "mesh{\n"
                             " triangle{<0.5,0,0><4.25,0,0><0.5,2.5e-05,2.5>}\n"
                             " triangle{<4.25,0,0><4.25,0,0><0.5,3.75,1.25>}\n"
                             "}\n";

TEST(CommaLocale, AWindowRunReadsAndWritesDecimalPoints) {
    int argc = 1;
    char name[] = "didodadud_comma_locale_test";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    prepareApplication(application);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "started without a comma locale: nothing would be tested";

    TempDir dir;
    const std::string input = dir.write("comma.pov", scene);
    testing::RecordingDialogs dialogs;
    TForm1 form(dialogs);
    control<QLineEdit>(form, "Field1").setText(QString::fromStdString(input));
    testing::radioItem(form, "RadioGroup2", 1).click();
    control<QCheckBox>(form, "CheckBox2").click();
    control<QLineEdit>(form, "EpsilonEdit").setText("0.5");
    control<QLineEdit>(form, "Edit5").setText("-s2.5 -t0.5,0,0");
    control<QPushButton>(form, "GoButton").click();
    testing::waitForRun(form);

    const std::string output = dir.path("comma.inc");
    EXPECT_EQ(readFile(output), expected);
    EXPECT_EQ(testing::memoLines(form),
              (std::vector<std::string>{"trevla -y -p -e0.5 " + input + " " + output + " -s2.5 -t0.5,0,0 ",
                                        "Found mesh with 2 triangles and 4 points.", "Scaling objects by 2.5",
                                        "Translating objects by <0.5,0,0>",
                                        "Done. --------------------------------------------"}));
}

} // namespace
} // namespace didodadud
