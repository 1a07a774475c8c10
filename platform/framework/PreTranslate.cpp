// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreTranslate.h"

#include "CWnd.h"
#include "KeyLook.h"
#include "winuser.h"

#include <QWidget>

namespace
{
// The windows from the control up to its top-level window are offered the key, each
// through its object's PreTranslateMessage. A window whose input is disabled, under a
// modal dialog, is offered nothing.
bool Offer(MSG& msg)
{
    const HWND control = msg.hwnd;
    if (!::IsWindowEnabled(control->window()))
        return false;
    for (HWND window = control; window != nullptr; window = window->parentWidget()) {
        CWnd* object = CWnd::FromHandlePermanent(window);
        if (object != nullptr && object->PreTranslateMessage(&msg))
            return true;
        if (window->isWindow())
            break;
    }
    return false;
}
} // namespace

namespace PreTranslate
{
void Install()
{
    KeyLook::Install(&Offer);
}
} // namespace PreTranslate
