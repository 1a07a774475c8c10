// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Controls.h"

/// A window class: the controls of its name are made by one function, which picks the
/// kind of control from the styles.
struct WindowClass
{
    const char* name;
    ControlWindow (*make)(const DialogControl& control, QWidget* dialog);
};

/// The classes the dialogs' controls name: "Button", "Static", "Edit" and the trackbar.
namespace WindowClasses
{
/// nullptr for a class that no dialog of the program uses.
const WindowClass* Find(const char* name);
/// The property of a control's widget that holds its class's name, for FindWindowEx.
constexpr char kNameProperty[] = "windowClassName";
} // namespace WindowClasses
