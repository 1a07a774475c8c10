// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GroupBox.h"

#include <QPainter>
#include <QStyle>

// Paints the box wholly by hand: paintEvent never calls QGroupBox's own, so the style's frame and
// filling do not appear.
GroupBox::GroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
}

void GroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
    painter.setPen(palette().color(QPalette::Mid));
    // drawRect with a one-pixel pen covers one pixel more than the rectangle's size, hence the
    // second -1: in a widget 100 wide the dark lines span columns 0 to 98 and the light ones 1 to
    // 99.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title().isEmpty())
        return;
    const int indent = metrics.averageCharWidth();
    const QRect text(indent, 0, metrics.horizontalAdvance(QString(title()).remove(QLatin1Char('&'))) + 4,
                     metrics.height());
    // Clears the frame's top line behind the title, so it must come after both rectangles and
    // before the text.
    painter.fillRect(text, palette().color(QPalette::Window));
    style()->drawItemText(&painter, text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                          palette(), isEnabled(), title(), QPalette::WindowText);
}
