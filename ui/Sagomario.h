// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "afxwin.h"

/// The application: it runs the main dialog and ends when the dialog closes.
class CSagomarioApp : public CWinApp
{
public:
    CSagomarioApp() = default;

    BOOL InitInstance() override;
    /// The game opens at full screen.
    bool m_fullScreen = false;

    DECLARE_MESSAGE_MAP()

protected:
    /// Makes the working directory a quiz's folder, asking the player where there is
    /// none; false when the player would rather leave.
    virtual bool FindQuiz();
};

/// The one application object, defined beside the program's entry point.
extern CSagomarioApp theApp;
