// SPDX-FileCopyrightText: 2026 The Skarnavoli developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleNames.h"

#include <QComboBox>
#include <QLabel>

void nameForScreenReaders(QWidget* widget, const QString& name, const QString& description) {
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
    if (!qobject_cast<QComboBox*>(widget) || !widget->parentWidget())
        return;
    for (const QLabel* label : widget->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == widget)
            return;
    auto* label = new QLabel(name, widget->parentWidget());
    label->setBuddy(widget);
    label->hide();
}
