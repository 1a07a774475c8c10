// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class DialogUnits;
class DialogWindow;
class QWidget;
struct DialogControl;

/// Makes the window that stands for one control of a dialog template: made by its
/// window class, answering messages through the class's procedure, placed, and with
/// its identifier.
namespace ControlFactory
{
/// nullptr for a window class, or a style of one, that no dialog of the program uses.
QWidget* Create(const DialogControl& control, DialogWindow& dialog, const DialogUnits& units);
} // namespace ControlFactory
