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

/// The one application object, defined beside the program's entry point.
extern CSagomarioApp theApp;
