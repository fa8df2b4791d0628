#pragma once

// The main window. Placeholder until the window is written.

#include <QMainWindow>

class Corpus;

class Skarnavoli final : public QMainWindow {
    Q_OBJECT
public:
    explicit Skarnavoli(QWidget* parent = nullptr);

private:
    void handleCommandLine();

    Corpus* corpus = nullptr;
};
