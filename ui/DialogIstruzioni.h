// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "resource.h"

#include "afxwin.h"

/// Shows the game's instructions, read from "Istruzioni.txt" of the data folder when
/// the dialog is first painted.
class DialogIstruzioni : public CDialog
{
public:
    explicit DialogIstruzioni(CWnd* parent = nullptr);

    enum { IDD = IDD_ISTRUZIONI };

protected:
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    void FillText();
    void AppendLine(const std::string& line);
    void TellWhole(const std::string& text);

    // Each opening reads the file once; later paints leave the text as it is.
    bool m_filled = false;
};
