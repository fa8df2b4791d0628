/*
 * Builds the main window by running the command line, whose result becomes its corpus.
 */
#include "Skarnavoli.h"

#include "app/CommandLine.h"

#include <QCoreApplication>

Skarnavoli::Skarnavoli(QWidget* parent) : QMainWindow(parent) {
    handleCommandLine();
}

void Skarnavoli::handleCommandLine() {
    corpus = runCommandLine(QCoreApplication::arguments());
}
