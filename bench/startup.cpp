// The reader's start-up: the same window as the program, ended after its first paint.

#include "firstpaint.h"
#include "mainwindow/Skarnavoli.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Skarnavoli window;
    QuitAfterFirstPaint quitter;
    window.installEventFilter(&quitter);
    window.resize(890, 700);
    window.show();
    return application.exec();
}
