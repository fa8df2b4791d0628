// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a screen reader calls a widget and says it is for.

class QString;
class QWidget;

// Gives widget its accessible name and description. A combo box is named by the item it holds
// where the screen reader asks the platform's accessibility bridge on Linux, which takes its
// purpose from the label that has it as buddy: a combo box without one gets a label that is
// never shown, saying name; the text field of an editable one is named alike.
void nameForScreenReaders(QWidget* widget, const QString& name, const QString& description);
