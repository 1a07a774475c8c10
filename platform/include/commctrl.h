// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The common controls: registration and the trackbar's messages, styles and the
// notification it sends at every paint.

#include "gdi.h"
#include "windef.h"

struct INITCOMMONCONTROLSEX
{
    DWORD dwSize = 0;
    DWORD dwICC = 0;
};
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;

/// The controls need no registration here; kept so that start-up reads as it always has.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls);

constexpr const char TRACKBAR_CLASS[] = "msctls_trackbar32";

// Trackbar styles.
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_BOTH = 0x0008;
constexpr DWORD TBS_NOTICKS = 0x0010;
constexpr DWORD TBS_TOOLTIPS = 0x0100;

// Trackbar messages; wParam of the setters is the redraw flag.
constexpr UINT TBM_GETPOS = 0x0400;
constexpr UINT TBM_GETRANGEMIN = 0x0401;
constexpr UINT TBM_GETRANGEMAX = 0x0402;
constexpr UINT TBM_SETPOS = 0x0405;
constexpr UINT TBM_SETRANGEMIN = 0x0407;
constexpr UINT TBM_SETRANGEMAX = 0x0408;
constexpr UINT TBM_GETPAGESIZE = 0x0416;
constexpr UINT TBM_GETLINESIZE = 0x0418;

struct NMHDR
{
    HWND hwndFrom = nullptr;
    UINT_PTR idFrom = 0;
    UINT code = 0;
};

/// Sent as WM_NOTIFY once at the start of each paint of a trackbar, before it paints.
constexpr UINT NM_CUSTOMDRAW = UINT(-12);
constexpr DWORD CDDS_PREPAINT = 0x00000001;
/// The answer that asks for no further notifications in this paint.
constexpr LRESULT CDRF_DODEFAULT = 0;

struct NMCUSTOMDRAW
{
    NMHDR hdr;
    DWORD dwDrawStage = 0;
    HDC hdc = nullptr;
    RECT rc;
    UINT_PTR dwItemSpec = 0;
    UINT uItemState = 0;
    LPARAM lItemlParam = 0;
};
