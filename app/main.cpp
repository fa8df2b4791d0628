#include "app/CommandLine.h"
#include "mainwindow/Skarnavoli.h"

#include <QApplication>
#include <QIcon>
#include <QStringList>

namespace {

const int InitialWidth = 890;
const int InitialHeight = 700;

} // namespace

int main(int argc, char* argv[]) {
    // The modes without a window and the syntax text need no display: they run under a plain
    // application object, so they print nothing but their own text. The choice is made
    // without the toolkit's own options, which the window's application object takes out of
    // the arguments the window reads.
    QStringList arguments;
    for (int n = 0; n < argc; ++n)
        arguments.append(QString::fromLocal8Bit(argv[n]));
    const CommandLineChoice choice = readCommandLine(arguments);
    if (choice.mode != StartMode::Window) {
        QCoreApplication application(argc, argv);
        return runTextMode(choice);
    }

    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Skarnavoli"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/org.example.Skarnavoli.png")));
    Skarnavoli window;
    window.resize(InitialWidth, InitialHeight);
    window.show();
    return application.exec();
}
