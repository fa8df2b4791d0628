// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleNames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void nameForScreenReaders(QWidget* widget, const QString& name, const QString& description) {
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo || !widget->parentWidget())
        return;
    // The text field of an editable combo box is what the screen reader finds focused.
    if (QLineEdit* field = combo->lineEdit()) {
        field->setAccessibleName(name);
        field->setAccessibleDescription(description);
    }
    for (const QLabel* label : widget->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == widget)
            return;
    auto* label = new QLabel(name, widget->parentWidget());
    label->setBuddy(widget);
    label->hide();
}
