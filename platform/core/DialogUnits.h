// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QRect>

struct DialogTemplate;

/// Dialog units as Windows converts them: from the base units of the dialog's font,
/// cx the average width of A–Z and a–z and cy the font's height, x px = x·cx/4 and
/// y px = y·cy/8, rounded.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);

    /// The template's font: "MS Shell Dlg" and its kin stand for the desktop's
    /// sans-serif font, at the template's point size.
    static QFont FontOf(const DialogTemplate& dialog);

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }
    QRect Map(int x, int y, int cx, int cy) const;
    QSize Map(int cx, int cy) const;

private:
    int m_baseX;
    int m_baseY;
};
