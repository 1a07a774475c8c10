// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CSliderCtrl.h"

#include "commctrl.h"

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw)
{
    SendMessage(TBM_SETRANGEMIN, FALSE, minimum);
    SendMessage(TBM_SETRANGEMAX, redraw, maximum);
}
