// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AccessibleNames.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace
{
// Buttons, group boxes and statics say their own text; edits, trackbars and display
// areas hold none of their own.
bool HasOwnText(const QWidget& control)
{
    return qobject_cast<const QAbstractButton*>(&control) != nullptr ||
           qobject_cast<const QGroupBox*>(&control) != nullptr || qobject_cast<const QLabel*>(&control) != nullptr;
}
} // namespace

namespace AccessibleNames
{
void NameInTemplateOrder(QWidget& control, QLabel*& label)
{
    if (auto* text = qobject_cast<QLabel*>(&control)) {
        if (!text->text().isEmpty())
            label = text;
        return;
    }
    if (HasOwnText(control) || label == nullptr)
        return;
    control.setAccessibleName(label->text());
    // The label relation comes from the label's buddy, which would also take an
    // ampersand of the shown text for a mnemonic; such a label only names.
    if (!label->text().contains(QLatin1Char('&')))
        label->setBuddy(&control);
}
} // namespace AccessibleNames
