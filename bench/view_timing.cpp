// Times Didodadud's 3D view on one input, in a window on the display given
// (bench/view.sh runs it under xvfb-run):
//   view_timing <scene.pov> [transformation words]
// The window converts the scene to SQZ beside it, overwriting; the program
// prints the OpenGL renderer's name, then one line of seconds and frames per
// second:
//   renderer: NAME
//   first_frame=S first_full_frame=S drag_fps=F drag_frame=coarse|full
//   after_drag=S rest_fps=F
// first_frame: from the click on Go to the first frame of the model on
// screen (of a large model, its coarse one); first_full_frame: to the first
// frame of the full model; drag_fps: frames drawn while the model is
// dragged, a frame a move; after_drag: from the button's release to the
// full model on screen; rest_fps: frames of the full model redrawn one
// after another.

#include "frontend/application.h"
#include "frontend/main_window.h"
#include "frontend/model_canvas.h"
#include "frontend/user_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPushButton>

#include <cstdio>

namespace {

constexpr int dragMoves = 40;
constexpr int restFrames = 6;
constexpr int pixelsPerMove = 6;

// Answers Yes to the overwrite question; nothing else is asked.
class YesDialogs : public didodadud::UserDialogs {
  public:
    QString openFileName(QWidget*, const QString&, std::span<const std::string_view>, didodadud::FileFilter&) override {
        return {};
    }
    void inform(QWidget*, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool confirm(QWidget*, const QString&) override { return true; }
};

// Back once the canvas has put its next frame on screen; true when that
// frame was of the coarse model.
bool nextFrame(didodadud::ModelCanvas& canvas) {
    bool coarse = false;
    QEventLoop swapped;
    const auto drawn = QObject::connect(&canvas, &didodadud::ModelCanvas::frameDrawn, [&](bool c) { coarse = c; });
    QObject::connect(&canvas, &QOpenGLWidget::frameSwapped, &swapped, &QEventLoop::quit);
    swapped.exec();
    QObject::disconnect(drawn);
    QObject::disconnect(&canvas, &QOpenGLWidget::frameSwapped, &swapped, nullptr);
    return coarse;
}

void sendMouse(didodadud::ModelCanvas& canvas, QEvent::Type type, QPointF at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, canvas.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
}

struct FirstFrames {
    double any;  // the first frame of the model, coarse or full
    double full; // the first frame of the full model
};

FirstFrames firstFrames(didodadud::TForm1& form, didodadud::ModelCanvas& canvas) {
    QElapsedTimer clock;
    QEventLoop ended;
    QObject::connect(&form, &didodadud::TForm1::runFinished, &ended, &QEventLoop::quit);
    clock.start();
    form.findChild<QPushButton*>("GoButton")->click();
    ended.exec();
    bool coarse = nextFrame(canvas);
    FirstFrames frames{clock.nsecsElapsed() / 1e9, 0};
    while (coarse)
        coarse = nextFrame(canvas);
    frames.full = clock.nsecsElapsed() / 1e9;
    return frames;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    didodadud::prepareApplication(application);
    if (argc < 2) {
        std::fprintf(stderr, "usage: view_timing <scene.pov> [transformation words]\n");
        return 2;
    }
    YesDialogs dialogs;
    didodadud::TForm1 form(dialogs);
    auto* canvas = form.findChild<didodadud::ModelCanvas*>();
    if (!canvas) {
        std::fprintf(stderr, "no OpenGL for the view on this display\n");
        return 1;
    }
    form.findChild<QLineEdit*>("Field1")->setText(QFileInfo(argv[1]).absoluteFilePath());
    QStringList words;
    for (int i = 2; i < argc; ++i)
        words << argv[i];
    form.findChild<QLineEdit*>("Edit5")->setText(words.join(' '));
    form.show();
    nextFrame(*canvas);
    const FirstFrames first = firstFrames(form, *canvas);
    canvas->makeCurrent();
    std::printf("renderer: %s\n", canvas->context()->functions()->glGetString(GL_RENDERER));
    canvas->doneCurrent();

    QPointF at(canvas->width() / 2.0, canvas->height() / 2.0);
    sendMouse(*canvas, QEvent::MouseButtonPress, at);
    QElapsedTimer clock;
    clock.start();
    bool coarse = false;
    for (int i = 0; i < dragMoves; ++i) {
        at += QPointF(pixelsPerMove, i % 2 ? 1 : -1);
        sendMouse(*canvas, QEvent::MouseMove, at);
        coarse = nextFrame(*canvas);
    }
    const double dragFps = dragMoves / (clock.nsecsElapsed() / 1e9);
    clock.restart();
    sendMouse(*canvas, QEvent::MouseButtonRelease, at);
    nextFrame(*canvas);
    const double afterDrag = clock.nsecsElapsed() / 1e9;
    clock.restart();
    for (int i = 0; i < restFrames; ++i) {
        canvas->update();
        nextFrame(*canvas);
    }
    const double restFps = restFrames / (clock.nsecsElapsed() / 1e9);
    std::printf("first_frame=%.3f first_full_frame=%.3f drag_fps=%.1f drag_frame=%s after_drag=%.3f rest_fps=%.1f\n",
                first.any, first.full, dragFps, coarse ? "coarse" : "full", afterDrag, restFps);
    return 0;
}
