// Didodadud: the trevla converter in a window.

#include "frontend/application.h"
#include "frontend/main_window.h"
#include "frontend/qt_user_dialogs.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    didodadud::prepareApplication(application);
    didodadud::QtUserDialogs dialogs;
    // Declared after the dialogs, so the dialogs outlive the window as TForm1 requires.
    didodadud::TForm1 form(dialogs);
    form.show();
    // The exit status is the event loop's result.
    return QApplication::exec();
}
