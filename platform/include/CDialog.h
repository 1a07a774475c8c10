// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CWnd.h"

class CDataExchange;
class QEventLoop;

/// A dialog box built from a template of the module's resources.
class CDialog : public CWnd
{
public:
    /// Without a parent, the application's main window owns the dialog.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    /// Creates the dialog, disables its owner and runs until EndDialog; returns the
    /// result given to EndDialog, or -1 when the dialog could not be created.
    virtual INT_PTR DoModal();
    /// Creates the dialog without a loop of its own and shows it if its template says so.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    /// Ends the modal loop with the result; the dialog is hidden.
    void EndDialog(int result);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

protected:
    /// Runs the data exchange; TRUE gives the focus to the first control with a tab stop.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    virtual void OnOK();
    virtual void OnCancel();

    LRESULT HandleInitDialog(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    HWND Owner() const;
    BOOL CreateFromTemplate(HWND owner);

    UINT m_templateId;
    CWnd* m_pParentWnd;
    INT_PTR m_nModalResult = -1;
    bool m_ended = false;
    QEventLoop* m_modalLoop = nullptr;
};
