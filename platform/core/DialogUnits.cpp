// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DialogUnits.h"

#include "DialogTemplate.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

#include <cmath>
#include <cstring>

namespace
{
// Rounds half away from zero, as Windows's MulDiv does; with whole base units the
// product is exact, so the result is MulDiv's to the pixel.
int MulDiv(int number, double numerator, int denominator)
{
    const double product = number * numerator / denominator;
    return int(product >= 0 ? std::floor(product + 0.5) : -std::floor(-product + 0.5));
}

bool IsShellFont(const char* typeface)
{
    static const char* const shellFonts[] = {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif"};
    for (const char* name : shellFonts) {
        if (typeface != nullptr && std::strcmp(typeface, name) == 0)
            return true;
    }
    // A template that names no typeface counts as using the shell font, so FontOf never passes a
    // null name to setFamily.
    return typeface == nullptr;
}
} // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // For a total width of 338 pixels, 338 / 26 is 13 and (13 + 1) / 2 is 7, which is 338 / 52 =
    // 6.5 rounded up.
    const int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average of the 52 letters, rounded to the nearest whole pixel.
    m_baseX = (width / 26 + 1) / 2;
    m_baseY = metrics.height();
}

QFont DialogUnits::FontOf(const DialogTemplate& dialog)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (!IsShellFont(dialog.typeface))
        font.setFamily(QString::fromLatin1(dialog.typeface));
    // Qt accepts only sizes above zero, so a missing size becomes 8 points.
    font.setPointSize(dialog.pointSize > 0 ? dialog.pointSize : 8);
    font.setWeight(dialog.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(dialog.italic);
    return font;
}

QRect DialogUnits::Map(int x, int y, int cx, int cy) const
{
    // Corner and size are rounded separately, so the right edge can be a pixel off the mapped sum:
    // with a base of 7, x = 3 and cx = 3 give 5 and 5, while 6 units map to 11.
    return QRect(QPoint(MulDiv(x, m_baseX, 4), MulDiv(y, m_baseY, 8)), Map(cx, cy));
}

QSize DialogUnits::Map(int cx, int cy) const
{
    return QSize(MulDiv(cx, m_baseX, 4), MulDiv(cy, m_baseY, 8));
}
