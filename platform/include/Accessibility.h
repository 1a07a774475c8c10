// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windef.h"

// What a screen reader is told beyond what the dialog template gives it, as Windows
// programs annotate their windows for assistive technology. Texts are in the program's
// code page, as every text of the interface.

/// The name assistive technology gives the window, in place of the one it would take
/// from the window's text or its label.
void SetAccessibleName(HWND window, LPCTSTR name);
void SetAccessibleDescription(HWND window, LPCTSTR description);
/// The static text that labels the control, from now on its only label.
void SetAccessibleLabel(HWND label, HWND control);
/// The name and description of the top-level window with the title given, a window that
/// no dialog template made; nothing happens when there is none.
void SetTopLevelAccessibleText(LPCTSTR title, LPCTSTR name, LPCTSTR description);
/// Tells a screen reader at once what the dialog has to say, without the focus moving.
void AnnounceToScreenReader(HWND dialog, LPCTSTR text, LPCTSTR detail);
/// Sleeps, as Sleep does, but a screen reader's questions are answered meanwhile:
/// nothing else is handled, no input and no painting.
void SleepAnsweringScreenReader(DWORD milliseconds);
