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
    /// A dialog unit of its own: base units that need not be whole pixels, as a dialog
    /// laid out larger or smaller than its font has them.
    DialogUnits(double baseX, double baseY) : m_baseX(baseX), m_baseY(baseY) {}

    /// The template's font: "MS Shell Dlg" and its kin stand for the desktop's
    /// sans-serif font, at the template's point size.
    static QFont FontOf(const DialogTemplate& dialog);

    int BaseX() const { return int(m_baseX + 0.5); }
    int BaseY() const { return int(m_baseY + 0.5); }
    /// The same units times a factor.
    DialogUnits Scaled(double factor) const { return DialogUnits(m_baseX * factor, m_baseY * factor); }
    bool operator==(const DialogUnits& other) const
    {
        return m_baseX == other.m_baseX && m_baseY == other.m_baseY;
    }
    QRect Map(int x, int y, int cx, int cy) const;
    QSize Map(int cx, int cy) const;

private:
    double m_baseX;
    double m_baseY;
};
