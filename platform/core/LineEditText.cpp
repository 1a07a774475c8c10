// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineEditText.h"

#include "DialogTemplate.h"
#include "DialogUnits.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

namespace
{
// A line edit keeps this many pixels free on either side of its text, inside its frame.
constexpr int kLineEditMargin = 2;

int TextWidth(const QSize& box)
{
    QStyle* style = QApplication::style();
    QStyleOptionFrame frame;
    frame.rect = QRect(QPoint(), box);
    frame.state = QStyle::State_Sunken;
    frame.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame);
    frame.midLineWidth = 0;
    return style->subElementRect(QStyle::SE_LineEditContents, &frame).width() - 2 * kLineEditMargin;
}
} // namespace

int CharactersShown(const DialogTemplate& dialog, const DialogControl& box, const QString& text)
{
    // Fonts and styles need the application of widgets; without it nothing is measured.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return text.size();
    const QFont font = DialogUnits::FontOf(dialog);
    const int width = TextWidth(DialogUnits(font).Map(box.cx, box.cy));
    const QFontMetrics metrics(font);
    int shown = 0;
    while (shown < text.size() && metrics.horizontalAdvance(text.left(shown + 1)) <= width)
        ++shown;
    return shown;
}
