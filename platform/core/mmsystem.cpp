// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mmsystem.h"

#include "SoundPlayer.h"

// Accepts only a named file played asynchronously; the second argument of Play is true when
// SND_NODEFAULT is absent.
BOOL PlaySound(LPCTSTR sound, HMODULE, DWORD flags)
{
    if (sound == nullptr || !(flags & SND_FILENAME) || !(flags & SND_ASYNC))
        return FALSE;
    return SoundPlayer::Instance().Play(sound, !(flags & SND_NODEFAULT));
}
