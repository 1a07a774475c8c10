// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "winuser.h"

class QWidget;
struct DialogControl;

// One kind of control per source file: the widget made for it and its window procedure.

/// The widget made for a control of a dialog template, and the window procedure that
/// answers its messages.
struct ControlWindow
{
    QWidget* widget = nullptr;
    WNDPROC procedure = nullptr;
};

/// Push buttons, automatic radio buttons and group boxes, by BS_ type.
ControlWindow MakeButtonClass(const DialogControl& control, QWidget* dialog);
/// Text and icon statics, and display areas (SS_BLACKFRAME), by SS_ type.
ControlWindow MakeStaticClass(const DialogControl& control, QWidget* dialog);

ControlWindow MakeButton(const DialogControl& control, QWidget* dialog);
ControlWindow MakeGroupBox(const DialogControl& control, QWidget* dialog);
ControlWindow MakeStatic(const DialogControl& control, QWidget* dialog);
ControlWindow MakeDisplayArea(const DialogControl& control, QWidget* dialog);
/// A single-line edit, or a multi-line one with ES_MULTILINE.
ControlWindow MakeEdit(const DialogControl& control, QWidget* dialog);
ControlWindow MakeTrackbar(const DialogControl& control, QWidget* dialog);

/// The window procedure of a dialog box's own window.
LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class DialogWindow;
/// The window of a dialog box with the template's styles, hidden, its procedure
/// DialogProc.
DialogWindow* MakeDialogWindow(QWidget* owner, DWORD style);
