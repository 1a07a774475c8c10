// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CCmdTarget.h"
#include "windef.h"

class CWnd;

/// The framework's help command.
constexpr UINT ID_HELP = 0xE146;

/// The application: one static object of a class derived from this one. The entry point
/// creates the window system's application, then calls InitInstance; FALSE ends the
/// program at once with exit code 0, TRUE runs the message loop.
class CWinApp : public CCmdTarget
{
public:
    explicit CWinApp(LPCTSTR appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    /// The message loop, until the program quits; returns the exit code.
    virtual int Run();

    /// The icon group id of the module's resources.
    HICON LoadIcon(UINT id) const;

    /// There is no help file to open.
    afx_msg void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    /// The registry key given at start-up; nothing is stored under it.
    LPCTSTR m_pszRegistryKey = nullptr;

protected:
    void SetRegistryKey(LPCTSTR key);

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetResourceHandle();
/// Containment of ActiveX controls; no dialog holds one, and Linux has none.
void AfxEnableControlContainer();
/// The program's entry point: argc and argv go to the window system.
int AfxWinMain(int argc, char** argv);
