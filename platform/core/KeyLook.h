// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "winuser.h"

// The message pump's first look at a key, as the window core sees it: each key pressed
// in a control becomes a key-down message for that control, offered before the dialog
// manager or the control takes it. Only the keys the program asks about are offered.
namespace KeyLook
{
/// True when the key is taken: nobody else sees it then.
using Offer = bool (*)(MSG& msg);
/// Installs the look once for the running application; later calls do nothing.
void Install(Offer offer);
} // namespace KeyLook
