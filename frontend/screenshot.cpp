// Draws the window after it has converted a scene, the scene in its view,
// for the README:
//   didodadud_screenshot <scene.pov> <picture.png>
// scripts/screenshot.sh runs it on an X server of its own, as the view
// needs OpenGL.

#include "frontend/application.h"
#include "frontend/main_window.h"
#include "frontend/model_canvas.h"
#include "frontend/user_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// No dialog is expected: the scene is copied into a fresh folder. Should one
// come anyway, its text goes to standard error and the picture is not made.
class UnattendedDialogs : public didodadud::UserDialogs {
  public:
    QString openFileName(QWidget*, const QString&, std::span<const std::string_view>, didodadud::FileFilter&) override {
        return {};
    }
    void inform(QWidget*, const QString& text) override { complain(text); }
    bool confirm(QWidget*, const QString& text) override {
        complain(text);
        return false;
    }
    bool asked = false;

  private:
    void complain(const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        asked = true;
    }
};

template <typename Control> Control& control(QWidget& form, const char* name) {
    return *form.findChild<Control*>(name);
}

// A short run with a few options, so the picture shows them and the pane;
// back when the run has ended.
void convertScene(didodadud::TForm1& form, const QString& sceneName) {
    control<QLineEdit>(form, "Field1").setText(sceneName);
    control<QCheckBox>(form, "CheckBox2").setChecked(true);
    control<QCheckBox>(form, "CheckBox5").setChecked(true);
    control<QLineEdit>(form, "Edit5").setText("-s2 -t0,1,0");
    QEventLoop ended;
    QObject::connect(&form, &didodadud::TForm1::runFinished, &ended, &QEventLoop::quit);
    control<QPushButton>(form, "GoButton").click();
    if (form.runInProgress())
        ended.exec();
}

// Shows the window and returns once the view has been put on screen with
// the scene; false when the display gives the view no OpenGL.
bool showWithView(didodadud::TForm1& form) {
    auto* canvas = form.findChild<didodadud::ModelCanvas*>();
    if (!canvas)
        return false;
    QEventLoop shown;
    QObject::connect(canvas, &QOpenGLWidget::frameSwapped, &shown, &QEventLoop::quit);
    form.show();
    shown.exec();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    didodadud::prepareApplication(application);
    if (argc != 3) {
        std::fprintf(stderr, "usage: didodadud_screenshot <scene.pov> <picture.png>\n");
        return 2;
    }
    const QFileInfo scene(QString::fromLocal8Bit(argv[1]));
    const QString picture = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QTemporaryDir folder;
    if (!folder.isValid() || !QFile::copy(scene.absoluteFilePath(), folder.filePath(scene.fileName())) ||
        !QDir::setCurrent(folder.path())) {
        std::fprintf(stderr, "cannot copy %s to a temporary folder\n", argv[1]);
        return 1;
    }
    UnattendedDialogs dialogs;
    didodadud::TForm1 form(dialogs);
    convertScene(form, scene.fileName());
    if (!showWithView(form)) {
        std::fprintf(stderr, "no OpenGL for the view on this display\n");
        return 1;
    }
    // What the X server shows: a grab of the widgets would leave out what
    // the view paints over its OpenGL picture, the axes.
    if (dialogs.asked || !form.screen()->grabWindow(form.winId()).save(picture))
        return 1;
    return 0;
}
