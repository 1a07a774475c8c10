// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The trackbar: the TBM_ messages, and NM_CUSTOMDRAW told to the dialog at the start of
// every paint.

#include "ControlText.h"
#include "Controls.h"
#include "DialogTemplate.h"
#include "Trackbar.h"
#include "commctrl.h"
#include "winuser.h"

namespace
{
// Sends WM_NOTIFY straight to the parent's procedure and returns once the parent has handled it.
// The structure lives on this stack, so the parent may use the pointer in lParam only during that
// call. The parent's answer is dropped and cannot change the paint.
void NotifyCustomDraw(Trackbar* trackbar)
{
    NMCUSTOMDRAW draw;
    draw.hdr.hwndFrom = trackbar;
    draw.hdr.idFrom = UINT_PTR(GetDlgCtrlID(trackbar));
    draw.hdr.code = NM_CUSTOMDRAW;
    draw.dwDrawStage = CDDS_PREPAINT;
    draw.rc = RECT{0, 0, trackbar->width(), trackbar->height()};
    ::SendMessage(trackbar->parentWidget(), WM_NOTIFY, draw.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
}

LRESULT TrackbarMessage(Trackbar* trackbar, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TBM_GETPOS:
        return trackbar->value();
    // The new position comes in lParam; wParam is only the redraw flag.
    case TBM_SETPOS:
        trackbar->setValue(int(lParam));
        // The thumb is drawn again even where the position did not change.
        if (wParam)
            trackbar->update();
        return 0;
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
        // One call serves both ends of the range: its first argument is true for the minimum and
        // false for the maximum.
        trackbar->SetRangeEnd(message == TBM_SETRANGEMIN, int(lParam), wParam != 0);
        return 0;
    case TBM_GETRANGEMIN:
        return trackbar->minimum();
    case TBM_GETRANGEMAX:
        return trackbar->maximum();
    case TBM_GETPAGESIZE:
        return trackbar->pageStep();
    case TBM_GETLINESIZE:
        return trackbar->singleStep();
    default:
        return DefWindowProc(trackbar, message, wParam, lParam);
    }
}

// ControlText sees each message first, with a getter that gives an empty string and a setter that
// drops its text, so a trackbar keeps no text. What it leaves unanswered goes to TrackbarMessage.
// The cast holds because MakeTrackbar pairs this procedure with a Trackbar.
LRESULT TrackbarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (ControlText::Answer(
            message, wParam, lParam, [] { return QString(); }, [](const QString&) {}, &result))
        return result;
    return TrackbarMessage(static_cast<Trackbar*>(window), message, wParam, lParam);
}

QSlider::TickPosition TicksOf(DWORD style)
{
    // Tested first, so TBS_NOTICKS wins when TBS_BOTH is set too.
    if (style & TBS_NOTICKS)
        return QSlider::NoTicks;
    return style & TBS_BOTH ? QSlider::TicksBothSides : QSlider::TicksBelow;
}
} // namespace

ControlWindow MakeTrackbar(const DialogControl& control, QWidget* dialog)
{
    const Qt::Orientation orientation = control.style & TBS_VERT ? Qt::Vertical : Qt::Horizontal;
    auto* trackbar = new Trackbar(dialog, orientation, TicksOf(control.style), control.style & TBS_TOOLTIPS);
    // The trackbar is also the context object: the connection ends with it, so the captured
    // pointer cannot outlive it.
    QObject::connect(trackbar, &Trackbar::PaintStarting, trackbar,
                     [trackbar] { NotifyCustomDraw(trackbar); });
    return {trackbar, TrackbarProc};
}
