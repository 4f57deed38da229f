// The window's view after its runs: the objects a run wrote, then nothing
// after a run that failed.

#include "frontend/main_window.h"
#include "frontend/model_canvas.h"
#include "frontend/model_view.h"
#include "frontend/view_colours.h"
#include "test_support.h"
#include "window_test_support.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>

namespace didodadud {
namespace view_window_test {

using testing::control;
using testing::RecordingDialogs;
using trevla::testing::TempDir;

// Whether every pixel of the image is the view's background.
bool onlyBackground(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != viewBackground())
                return false;
    return true;
}

// Runs the window on a scene of the given text; back when the run ended.
void runOn(TForm1& form, const TempDir& dir, const std::string& name, const std::string& text) {
    control<QLineEdit>(form, "Field1").setText(QString::fromStdString(dir.write(name, text)));
    control<QPushButton>(form, "GoButton").click();
    testing::waitForRun(form);
}

TEST(ViewWindow, ShowsWhatARunWroteAndNothingAfterARunThatFailed) {
    TempDir dir;
    RecordingDialogs dialogs;
    dialogs.answer = true;
    TForm1 form(dialogs);
    auto& view = control<ModelView>(form, "ModelView");
    auto& line = control<QLabel>(form, "ViewLine");
    ModelCanvas* canvas = view.canvas();
    ASSERT_NE(canvas, nullptr);
    form.show();

    runOn(form, dir, "good.pov", "mesh{triangle{<-1,-1,0>,<1,-1,0>,<0,1,0>}}");
    EXPECT_TRUE(view.hasModel());
    EXPECT_EQ(line.text(), "1 object, 1 triangle, 3 points; box <-1, -1, 0> to <1, 1, 0>");
    EXPECT_FALSE(onlyBackground(canvas->grabFramebuffer()));

    runOn(form, dir, "bad.pov", "mesh{triangle{<-1,-1,0>,<1,-1,0>}}");
    EXPECT_FALSE(view.hasModel());
    EXPECT_EQ(line.text(), "");
    EXPECT_TRUE(onlyBackground(canvas->grabFramebuffer()));
}

} // namespace view_window_test
} // namespace didodadud
