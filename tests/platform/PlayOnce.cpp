// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mmsystem.h"

#include <cstdio>

// Plays one sound as the game does and ends: 0 once the call has returned.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s sound-file\n", argv[0]);
        return 2;
    }
    PlaySound(argv[1], nullptr, SND_FILENAME | SND_ASYNC);
    return 0;
}
