// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "commctrl.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* controls)
{
    return controls != nullptr && controls->dwSize == sizeof(INITCOMMONCONTROLSEX);
}
