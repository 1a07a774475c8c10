// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Sound of the multimedia API: playing a sound file.

#include "windef.h"

using HMODULE = HINSTANCE;

constexpr DWORD SND_SYNC = 0x00000000;
constexpr DWORD SND_ASYNC = 0x00000001;
constexpr DWORD SND_NODEFAULT = 0x00000002;
constexpr DWORD SND_FILENAME = 0x00020000;

/// With SND_FILENAME | SND_ASYNC: starts playing the file through the desktop's sound
/// server and returns at once; a sound still playing is stopped first. A file that
/// cannot be played gives the desktop's default sound unless SND_NODEFAULT is given.
/// Nothing is reported, and a desktop without a sound server stays silent. Other
/// forms of the call play nothing and return FALSE.
BOOL PlaySound(LPCTSTR sound, HMODULE module, DWORD flags);
