#include "app/program.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "runtime/steady_clock.h"

namespace coinline::app {

namespace {

// What Qt says while it connects to the display is held back: a display that cannot be opened ends
// Qt with an abort and a long message about reinstalling, where one plain line says what is wrong.
std::vector<QString> heldBack;

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        heldBack.push_back(qFormatLogMessage(type, context, message));
        return;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        std::fprintf(stderr, "coinline: cannot start the window system \"%s\".\n", platform.constData());
    else if (display.isEmpty())
        std::fputs("coinline: cannot open a display: DISPLAY is not set.\n", stderr);
    else
        std::fprintf(stderr, "coinline: cannot open the display \"%s\".\n", display.constData());
    std::_Exit(1);
}

}  // namespace

int runProgram(const runtime::ProjectDescription& project) {
    // The program reads no command line of its own: Qt is given the program's name only.
    static int argc = 1;
    static char name[] = "coinline";
    static char* argv[] = {name, nullptr};
    const QtMessageHandler usual = qInstallMessageHandler(holdBack);
    QApplication application(argc, argv);
    qInstallMessageHandler(usual);
    for (const QString& line : std::exchange(heldBack, {})) std::fprintf(stderr, "%s\n", qPrintable(line));
    QApplication::setApplicationName(QString::fromStdString(project.productName));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/coinline.ico")));

    // Declared after the application, so that they go first: the windows are gone before Qt is.
    runtime::SteadyClock clock;
    runtime::Forms forms(project, clock);
    forms.setErrorReporter([&project](const std::string& message) {
        QMessageBox::critical(nullptr, QString::fromStdString(project.productName),
                              QString::fromStdString("The program has stopped because of an error:\n\n" + message));
    });
    forms.start();
    // Program end quits the event loop: no handler runs after it, whatever was still queued.
    if (!forms.ended()) QApplication::exec();
    return forms.exitStatus();
}

void endProgram(runtime::Forms& forms) { forms.end(0); }

void Command1Click(runtime::Forms& forms, runtime::Window&) { endProgram(forms); }

}  // namespace coinline::app
