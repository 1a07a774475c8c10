// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windef.h"

struct DialogTemplate;

/// Makes the window of a dialog template and its controls, hidden, and shows it: what
/// the framework's dialogs ask of the window core, by handle.
namespace DialogBuilder
{
HWND Build(const DialogTemplate& dialog, HWND owner);
/// The dialog manager's first focus: the first control with a tab stop.
void FocusFirstTabStop(HWND dialog);
/// Shows a dialog made by Build, as its template places it.
void Show(HWND dialog);
} // namespace DialogBuilder
