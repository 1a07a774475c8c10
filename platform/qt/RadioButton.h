// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRadioButton>

/// An automatic radio button: Windows takes a click anywhere in the button's rectangle,
/// not only on its text.
class RadioButton : public QRadioButton
{
public:
    RadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

protected:
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }
};
