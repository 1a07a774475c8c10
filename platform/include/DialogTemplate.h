// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windef.h"

#include <cstddef>

/// One control of a dialog template, in dialog units. The template's order is the
/// controls' z-order (the first on top) and their tab order.
struct DialogControl
{
    /// "Button", "Static", "Edit" or TRACKBAR_CLASS.
    const char* windowClass;
    int id;
    /// Windows-1252 text; for an SS_ICON static, MAKEINTRESOURCE of the icon's id.
    const char* text;
    short x, y, cx, cy;
    /// WS_CHILD and WS_VISIBLE included.
    DWORD style;
    DWORD exStyle;
};

/// A dialog box as the resource script describes it. Dialog units become pixels
/// through the base units of the dialog's font.
struct DialogTemplate
{
    int id;
    short x, y, cx, cy;
    const char* caption;
    DWORD style;
    DWORD exStyle;
    /// "MS Shell Dlg" stands for the desktop's sans-serif font.
    WORD pointSize;
    const char* typeface;
    WORD weight;
    bool italic;
    BYTE charset;
    const DialogControl* controls;
    std::size_t controlCount;
};
