// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up floor: what any window of the reader's size and widgets costs.

#include "firstpaint.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    BareWindow bare;
    bare.show();
    return application.exec();
}
