// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Go to Fragment: a small window, not modal, with one field that takes a fragment's name as a
// reader types it ("B_89", "89", "b89", "B 89"; see corpus/FragmentNames.h) and offers the
// names of a list model that hold what follows the prefix. Enter or Go asks for the fragment
// named; a name that names none is said so in the window, which stays open with nothing shown.
// Esc closes it.

#include <QDialog>
#include <QString>

#include <functional>
#include <string>

class QAbstractItemModel;
class QCompleter;
class QLabel;
class QLineEdit;

class GoToFragmentDialog final : public QDialog {
    Q_OBJECT
public:
    // The fragment's name for the text typed, or an empty name for none.
    using Resolve = std::function<std::string(const std::string& typed)>;

    // names: the fragment names completion offers (one a row); it must outlive the window.
    GoToFragmentDialog(QAbstractItemModel* names, Resolve resolve, QWidget* parent);

    // Shows the window with its field emptied and the keyboard in it.
    void present();
    QLineEdit* field() const { return nameField; }
    QCompleter* completion() const { return completer; }

signals:
    void fragmentChosen(QString name);

private:
    void go();

    const Resolve resolve;
    QLineEdit* nameField = nullptr;
    QCompleter* completer = nullptr;
    QLabel* message = nullptr;
};
