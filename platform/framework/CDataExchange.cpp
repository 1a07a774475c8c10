// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CDataExchange.h"

#include "CWnd.h"
#include "winuser.h"

// Attaches the control only while the member has no window, so repeated exchanges in either
// direction change nothing.
void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.GetSafeHwnd() == nullptr)
        control.SubclassWindow(::GetDlgItem(dx->m_pDlgWnd->GetSafeHwnd(), id));
}
