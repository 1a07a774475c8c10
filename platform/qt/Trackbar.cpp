#include "Trackbar.h"

#include "commctrl.h"
#include "winuser.h"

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
}

Trackbar::Trackbar(QWidget* dialog, DWORD style)
    : QSlider(style & TBS_VERT ? Qt::Vertical : Qt::Horizontal, dialog)
{
    // The minimum stands at the top of a vertical trackbar, and Up, Left, Page Up and
    // Home move the thumb towards it.
    setInvertedAppearance(orientation() == Qt::Vertical);
    setInvertedControls(orientation() == Qt::Vertical);
    setTickPosition(style & TBS_NOTICKS ? QSlider::NoTicks
                    : style & TBS_BOTH  ? QSlider::TicksBothSides
                                        : QSlider::TicksBelow);
    // Windows draws a plain channel; the style would fill it up to the thumb as a
    // level meter, in the highlight colour.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, colours.color(QPalette::Button));
    setPalette(colours);
    setRange(0, kDefaultMaximum);
    setSingleStep(1);
    setPageStep(kDefaultMaximum / 5);
    if (style & TBS_TOOLTIPS) {
        connect(this, &QSlider::sliderPressed, this, &Trackbar::ShowPositionTip);
        connect(this, &QSlider::sliderMoved, this, &Trackbar::ShowPositionTip);
        connect(this, &QSlider::sliderReleased, this, [] { QToolTip::hideText(); });
    }
}

LRESULT Trackbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TBM_GETPOS:
        return value();
    case TBM_SETPOS:
        setValue(int(lParam));
        // The thumb is drawn again even where the position did not change.
        if (wParam)
            update();
        return 0;
    case TBM_SETRANGEMIN:
        SetRangeEnd(true, int(lParam), wParam != 0);
        return 0;
    case TBM_SETRANGEMAX:
        SetRangeEnd(false, int(lParam), wParam != 0);
        return 0;
    case TBM_GETRANGEMIN:
        return minimum();
    case TBM_GETRANGEMAX:
        return maximum();
    case TBM_GETPAGESIZE:
        return pageStep();
    case TBM_GETLINESIZE:
        return singleStep();
    default:
        return 0;
    }
}

void Trackbar::SetRangeEnd(bool isMinimum, int end, bool redraw)
{
    if (isMinimum)
        setMinimum(end);
    else
        setMaximum(end);
    // Until the program sets a page size, a page is a fifth of the range.
    setPageStep(std::max((maximum() - minimum()) / 5, 1));
    if (redraw)
        update();
}

void Trackbar::paintEvent(QPaintEvent* event)
{
    QPointer<Trackbar> alive(this);
    NotifyCustomDraw();
    if (alive)
        QSlider::paintEvent(event);
}

void Trackbar::NotifyCustomDraw()
{
    NMCUSTOMDRAW draw;
    draw.hdr.hwndFrom = this;
    draw.hdr.idFrom = UINT_PTR(GetDlgCtrlID(this));
    draw.hdr.code = NM_CUSTOMDRAW;
    draw.dwDrawStage = CDDS_PREPAINT;
    draw.rc = RECT{0, 0, width(), height()};
    ::SendMessage(parentWidget(), WM_NOTIFY, draw.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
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
