// The window quit during a run, as a user quits it, in a program that ends
// as Didodadud does:
//   didodadud_quit_during_run PIPE
// The input is a pipe made at PIPE, which holds the run until Quit was
// pressed; the output would be beside it. The pane's lines go to standard
// output at the end.

#include "frontend/application.h"
#include "frontend/main_window.h"
#include "window_test_support.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    didodadud::prepareApplication(application);
    if (argc != 2)
        return 2;
    didodadud::testing::RecordingDialogs dialogs;
    didodadud::TForm1 form(dialogs);
    form.show();
    didodadud::testing::HeldInput input(argv[1]);
    didodadud::testing::control<QLineEdit>(form, "Field1").setText(QString::fromStdString(input.path()));
    didodadud::testing::control<QPushButton>(form, "GoButton").click();
    didodadud::testing::control<QPushButton>(form, "QuitButton").click();
    input.passFirstBlock();
    const int status = QApplication::exec();
    std::printf("%s\n", qPrintable(didodadud::testing::control<QPlainTextEdit>(form, "Memo1").toPlainText()));
    return status;
}
