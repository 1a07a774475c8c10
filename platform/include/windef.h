// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The basic types of the Windows API as the front end and the presenter name them.
// A window handle is the Qt widget behind the window; callers never look inside it.

#include <cstdint>

class QIcon;
class QMenu;
class QWidget;

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using LPCTSTR = const char*;
using LPTSTR = char*;

using HWND = QWidget*;
/// An icon loaded from the module's resources; it lives as long as the program.
using HICON = QIcon*;
using HCURSOR = HICON;
using HMENU = QMenu*;
/// The module whose resources are looked up; there is only the program itself.
using HINSTANCE = void*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

struct RECT
{
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

struct POINT
{
    LONG x = 0;
    LONG y = 0;
};

constexpr WORD LOWORD(std::uintptr_t value) { return WORD(value & 0xFFFF); }
constexpr WORD HIWORD(std::uintptr_t value) { return WORD((value >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return WPARAM(low) | (WPARAM(high) << 16); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return LPARAM(low) | (LPARAM(high) << 16); }

/// A resource named by number instead of by name.
inline LPCTSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCTSTR>(std::uintptr_t(id)); }
inline bool IS_INTRESOURCE(LPCTSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }
