// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Trackbar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <algorithm>

namespace
{
constexpr int kDefaultMaximum = 100;
// A tip shown for a key stays a moment after the last key, as long as a player needs to
// read a number.
constexpr int kKeyTipMilliseconds = 1500;
} // namespace

Trackbar::Trackbar(QWidget* parent, Qt::Orientation orientation, TickPosition ticks, bool positionTips)
    : QSlider(orientation, parent), m_positionTips(positionTips)
{
    // The minimum stands at the top of a vertical trackbar, and Up, Left, Page Up and
    // Home move the thumb towards it.
    setInvertedAppearance(orientation == Qt::Vertical);
    setInvertedControls(orientation == Qt::Vertical);
    setTickPosition(ticks);
    setRange(0, kDefaultMaximum);
    setSingleStep(1);
    setPageStep(kDefaultMaximum / 5);
    if (positionTips) {
        connect(this, &QSlider::sliderPressed, this, [this] { ShowPositionTip(); });
        connect(this, &QSlider::sliderMoved, this, [this] { ShowPositionTip(); });
        connect(this, &QSlider::sliderReleased, this, [] { QToolTip::hideText(); });
    }
}

void Trackbar::SetRangeEnd(bool isMinimum, int end, bool redraw)
{
    if (isMinimum)
        setMinimum(end);
    else
        setMaximum(end);
    setPageStep(std::max((maximum() - minimum()) / 5, 1));
    if (redraw)
        update();
}

void Trackbar::paintEvent(QPaintEvent* event)
{
    QPointer<Trackbar> alive(this);
    emit PaintStarting();
    if (!alive)
        return;
    QSlider::paintEvent(event);
    PaintThumbOutline();
    if (hasFocus())
        PaintFocusFrame();
}

// The style draws the thumb's edge in a shade of the background, too faint to find the
// thumb by (2.2:1 in the default colours); an edge in the text's colour stands out in
// any palette, as the highlight of the channel above it does.
void Trackbar::PaintThumbOutline()
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(thumb).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

// Windows marks a focused trackbar with a dotted frame around it, which shows whatever
// the desktop's colours; the style's own mark is only a tint of the highlight.
void Trackbar::PaintFocusFrame()
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Trackbar::keyPressEvent(QKeyEvent* event)
{
    // Left and Right move a vertical trackbar as Up and Down do.
    if (orientation() == Qt::Vertical && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        triggerAction(event->key() == Qt::Key_Left ? SliderSingleStepSub : SliderSingleStepAdd);
        event->accept();
    } else {
        QSlider::keyPressEvent(event);
    }
    // A player who moves the thumb by keys sees the position, as on a drag.
    if (m_positionTips && event->isAccepted())
        ShowPositionTip(kKeyTipMilliseconds);
}

void Trackbar::focusOutEvent(QFocusEvent* event)
{
    QToolTip::hideText();
    QSlider::focusOutEvent(event);
}

void Trackbar::ShowPositionTip(int milliseconds)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.sliderPosition = sliderPosition();
    const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // Beside the thumb, on the left of a vertical trackbar and above a horizontal one.
    const QPoint at = orientation() == Qt::Vertical ? QPoint(-8, thumb.top()) : QPoint(thumb.left(), -24);
    QToolTip::showText(mapToGlobal(at), QString::number(sliderPosition()), this, QRect(), milliseconds);
}
