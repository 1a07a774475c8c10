#pragma once

#include "resource.h"

#include "afxwin.h"

/// The About box of the window menu: icon, name and version, two credit lines, OK.
class CAboutDlg : public CDialog
{
public:
    CAboutDlg();

    enum { IDD = IDD_ABOUTBOX };

protected:
    DECLARE_MESSAGE_MAP()
};
