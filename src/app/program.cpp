#include "app/program.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstdlib>

namespace coinline::app {

void startProgram(const ui::ProjectDescription& project) {
    // The program reads no command line of its own: Qt is given the program's name only.
    static int argc = 1;
    static char name[] = "coinline";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(project.productName));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/coinline.ico")));

    ui::SteadyClock clock;
    ui::Forms forms(project, clock);
    forms.setErrorReporter([&project](const std::string& message) {
        QMessageBox::critical(nullptr, QString::fromStdString(project.productName),
                              QString::fromStdString("The program has stopped because of an error:\n\n" + message));
    });
    forms.start();
    if (!forms.ended()) QApplication::exec();
    std::exit(forms.exitStatus());
}

void endProgram(ui::Forms& forms) { forms.end(0); }

void Command1Click(ui::Forms& forms, ui::Window&) { endProgram(forms); }

}  // namespace coinline::app
