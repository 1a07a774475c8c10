// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

class QAccessibleInterface;

/// A single-line edit box that the user may read, select and copy but never change, as
/// an ES_READONLY edit: assistive technology meets it as a text that is not editable.
class ReadOnlyEdit : public QLineEdit
{
    Q_OBJECT

public:
    ReadOnlyEdit(const QString& text, QWidget* parent);

    /// What assistive technology sees of the box: its text, role, name and read-only
    /// state, and neither the editable state nor the means to edit.
    static QAccessibleInterface* MakeAccessible(ReadOnlyEdit* edit);
};
