// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGroupBox>

/// A group box drawn as Windows draws one: an etched frame whose top line runs through
/// the middle of the title, and nothing painted inside, so that the controls lying
/// under it in the dialog's order show unchanged.
class GroupBox : public QGroupBox
{
    Q_OBJECT

public:
    GroupBox(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
