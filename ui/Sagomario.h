#pragma once

#include "afxwin.h"

/// The application: it runs the main dialog and ends when the dialog closes.
class CSagomarioApp : public CWinApp
{
public:
    CSagomarioApp() = default;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CSagomarioApp theApp;
