#include "Trackbar.h"

#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

#include <algorithm>

namespace
{
constexpr int kDefaultMaximum = 100;
} // namespace

Trackbar::Trackbar(QWidget* parent, Qt::Orientation orientation, TickPosition ticks, bool positionTips)
    : QSlider(orientation, parent)
{
    // The minimum stands at the top of a vertical trackbar, and Up, Left, Page Up and
    // Home move the thumb towards it.
    setInvertedAppearance(orientation == Qt::Vertical);
    setInvertedControls(orientation == Qt::Vertical);
    setTickPosition(ticks);
    // Windows draws a plain channel; the style would fill it up to the thumb as a
    // level meter, in the highlight colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, colours.color(QPalette::Button));
    setPalette(colours);
    setRange(0, kDefaultMaximum);
    setSingleStep(1);
    setPageStep(kDefaultMaximum / 5);
    if (positionTips) {
        connect(this, &QSlider::sliderPressed, this, &Trackbar::ShowPositionTip);
        connect(this, &QSlider::sliderMoved, this, &Trackbar::ShowPositionTip);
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
    if (alive)
        QSlider::paintEvent(event);
}

void Trackbar::keyPressEvent(QKeyEvent* event)
{
    // Left and Right move a vertical trackbar as Up and Down do.
    if (orientation() == Qt::Vertical && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        triggerAction(event->key() == Qt::Key_Left ? SliderSingleStepSub : SliderSingleStepAdd);
        event->accept();
        return;
    }
    QSlider::keyPressEvent(event);
}

void Trackbar::ShowPositionTip()
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.sliderPosition = sliderPosition();
    const QRect thumb = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    // Beside the thumb, on the left of a vertical trackbar and above a horizontal one.
    const QPoint at = orientation() == Qt::Vertical ? QPoint(-8, thumb.top()) : QPoint(thumb.left(), -24);
    QToolTip::showText(mapToGlobal(at), QString::number(sliderPosition()), this);
}
