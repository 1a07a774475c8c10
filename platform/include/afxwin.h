// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The framework's classes and the Windows calls a dialog program makes.

#include "CDataExchange.h"
#include "CDialog.h"
#include "CMenu.h"
#include "CPaintDC.h"
#include "CRect.h"
#include "CString.h"
#include "CWinApp.h"
#include "CWnd.h"
#include "commctrl.h"
#include "gdi.h"
#include "mmsystem.h"
#include "winbase.h"
#include "windef.h"
#include "winuser.h"
