// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Group boxes: a frame with a title over the controls of the group, that lets the mouse
// through to them.

#include "ControlText.h"
#include "Controls.h"
#include "GroupBox.h"
#include "winuser.h"

namespace
{
LRESULT GroupBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* box = static_cast<GroupBox*>(window);
    LRESULT result = 0;
    if (ControlText::Answer(
            message, wParam, lParam, [box] { return box->title(); },
            [box](const QString& text) { box->setTitle(text); }, &result))
        return result;
    return DefWindowProc(window, message, wParam, lParam);
}
} // namespace

ControlWindow MakeGroupBox(const DialogControl& control, QWidget* dialog)
{
    auto* box = new GroupBox(ControlText::Of(control), dialog);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    return {box, GroupBoxProc};
}
