// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The kernel's pause.

#include "windef.h"

/// Blocks the calling thread for the time given: on the dialog's thread nothing is
/// painted and input waits in the queue until it returns.
void Sleep(DWORD milliseconds);
