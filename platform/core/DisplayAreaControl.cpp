// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Display areas: black-frame statics that pictures are drawn onto directly.

#include "ControlText.h"
#include "Controls.h"
#include "DialogTemplate.h"
#include "DisplaySurface.h"
#include "winuser.h"

namespace
{
// The width of the 3-D border outside the client area.
int EdgeOf(DWORD exStyle)
{
    if (exStyle & WS_EX_CLIENTEDGE)
        return 2;
    return exStyle & WS_EX_STATICEDGE ? 1 : 0;
}

LRESULT DisplayAreaProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A frame shows no text, and keeps none.
    LRESULT result = 0;
    if (ControlText::Answer(
            message, wParam, lParam, [] { return QString(); }, [](const QString&) {}, &result))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}
} // namespace

ControlWindow MakeDisplayArea(const DialogControl& control, QWidget* dialog)
{
    auto* area = new DisplaySurface(dialog, EdgeOf(control.exStyle));
    area->setAttribute(Qt::WA_TransparentForMouseEvents);
    return {area, DisplayAreaProc};
}
