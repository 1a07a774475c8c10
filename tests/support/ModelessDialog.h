// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "afxwin.h"

#include <utility>

/// A dialog of the module's resources opened without a loop of its own, as Create opens
/// it, and destroyed when the object goes.
template <class Dialog>
struct ModelessDialog
{
    template <class... Arguments>
    explicit ModelessDialog(UINT id, Arguments&&... arguments)
        : dialog(id, std::forward<Arguments>(arguments)...)
    {
        dialog.Create(id);
    }
    ~ModelessDialog() { dialog.DestroyWindow(); }
    ModelessDialog(const ModelessDialog&) = delete;
    ModelessDialog& operator=(const ModelessDialog&) = delete;

    HWND Window() const { return dialog.GetSafeHwnd(); }

    Dialog dialog;
};
