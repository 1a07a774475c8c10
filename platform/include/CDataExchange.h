// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "windef.h"

class CWnd;

/// The exchange between a dialog's controls and its members.
class CDataExchange
{
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate)
    {
    }

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
};

/// Attaches the dialog's control id to the member, once, so that the member's messages
/// reach the control.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
