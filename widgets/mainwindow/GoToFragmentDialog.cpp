// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "GoToFragmentDialog.h"

#include "corpus/FragmentNames.h"
#include "support/support.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Rows of the completion's list.
const int CompletionRows = 12;
const int MinimumWidthInCharacters = 44;

} // namespace

GoToFragmentDialog::GoToFragmentDialog(QAbstractItemModel* names, Resolve resolveTyped, QWidget* parent)
    : QDialog(parent), resolve(std::move(resolveTyped)) {
    setWindowTitle(tr("Go to Fragment"));
    setAccessibleName(tr("Go to Fragment"));
    setObjectName(QStringLiteral("goToFragment"));

    nameField = new QLineEdit(this);
    nameField->setObjectName(QStringLiteral("goToField"));
    nameField->setAccessibleName(tr("Fragment name"));
    nameField->setAccessibleDescription(
        tr("A fragment's name, such as B_89, or its number alone, such as 89"));
    nameField->setPlaceholderText(tr("B_89 or 89"));
    nameField->setClearButtonEnabled(true);
    // Driven here rather than by the field, so that it looks for what follows the prefix:
    // "b89" offers B_89 and B_189 as "89" does.
    completer = new QCompleter(names, nameField);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setMaxVisibleItems(CompletionRows);
    completer->setWidget(nameField);
    connect(nameField, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString core = utf8ToQString(typedNameCore(qstringToUtf8(text)));
        if (core.isEmpty()) {
            completer->popup()->hide();
            return;
        }
        completer->setCompletionPrefix(core);
        completer->complete();
    });
    // The name highlighted or chosen in the list takes the field's place.
    connect(completer, qOverload<const QString&>(&QCompleter::highlighted), nameField, &QLineEdit::setText);
    connect(completer, qOverload<const QString&>(&QCompleter::activated), nameField, &QLineEdit::setText);

    message = new QLabel(this);
    message->setObjectName(QStringLiteral("goToMessage"));
    message->setAccessibleName(tr("Go to Fragment message"));
    message->setWordWrap(true);
    QPalette warning = message->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    message->setPalette(warning);
    message->hide();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* goButton = buttons->addButton(tr("&Go"), QDialogButtonBox::AcceptRole);
    goButton->setAccessibleName(tr("Go to the fragment"));
    QPushButton* closeButton = buttons->addButton(QDialogButtonBox::Close);
    closeButton->setAccessibleName(tr("Close Go to Fragment"));
    // Enter is the field's alone: a default button would take the same Enter a second time.
    for (QPushButton* button : {goButton, closeButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(goButton, &QPushButton::clicked, this, &GoToFragmentDialog::go);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(nameField, &QLineEdit::returnPressed, this, &GoToFragmentDialog::go);
    connect(nameField, &QLineEdit::textEdited, message, &QWidget::hide);

    auto* form = new QFormLayout;
    auto* label = new QLabel(tr("&Fragment:"), this);
    label->setBuddy(nameField);
    form->addRow(label, nameField);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(message);
    layout->addWidget(buttons);
    // Wide enough for the message to wrap into a few lines.
    setMinimumWidth(fontMetrics().averageCharWidth() * MinimumWidthInCharacters);
}

void GoToFragmentDialog::present() {
    nameField->clear();
    message->hide();
    adjustSize();
    show();
    raise();
    activateWindow();
    nameField->setFocus(Qt::ShortcutFocusReason);
}

void GoToFragmentDialog::go() {
    const QString typed = nameField->text();
    const std::string name = resolve(qstringToUtf8(typed));
    if (name.empty()) {
        message->setText(typed.trimmed().isEmpty()
                             ? tr("Type a fragment's name, such as B_89, or its number, such as 89.")
                             : tr("There is no fragment \u201c%1\u201d. Type a name such as B_89 or a number "
                                  "such as 89.")
                                   .arg(typed.trimmed()));
        message->show();
        // Tall enough for the message's lines.
        adjustSize();
        nameField->selectAll();
        nameField->setFocus(Qt::OtherFocusReason);
        return;
    }
    completer->popup()->hide();
    hide();
    // The keyboard goes back to the window that shows the fragment.
    if (parentWidget())
        parentWidget()->activateWindow();
    emit fragmentChosen(utf8ToQString(name));
}
