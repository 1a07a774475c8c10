// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CDialog.h"

#include "CDataExchange.h"
#include "CWinApp.h"
#include "DialogBuilder.h"
#include "DialogTemplate.h"
#include "ResourceScript.h"
#include "winuser.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include <cerrno>
#include <cstdio>

// Builds a dialog from a resource template and runs it, either with its own event loop (DoModal)
// or without one (Create). Both go through CreateFromTemplate, which attaches the object before
// sending WM_INITDIALOG, so that the map below leads to OnInitDialog and the first data exchange.
// OnOK and OnCancel finish through EndDialog, which records the result and stops the loop if one
// is running.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent)
{
}

CDialog::~CDialog()
{
    // The base destructor only detaches, which would leave the window alive without its object.
    DestroyWindow();
}

HWND CDialog::Owner() const
{
    if (m_pParentWnd != nullptr)
        return m_pParentWnd->GetSafeHwnd();
    CWnd* main = AfxGetMainWnd();
    // The dialog may itself be the main window, and it cannot be its own owner.
    return main != nullptr && main != this ? main->GetSafeHwnd() : nullptr;
}

BOOL CDialog::CreateFromTemplate(HWND owner)
{
    const DialogTemplate* dialog = ModuleResources::FindDialog(int(m_templateId));
    if (dialog == nullptr) {
        // A program error, not the user's: said on the terminal, as the dialog that
        // should have opened never will.
        std::fprintf(stderr, "%s: no dialog template %u among the program's resources; "
                     "is its resource script registered?\n",
                     program_invocation_short_name, m_templateId);
        return FALSE;
    }
    // Cleared before WM_INITDIALOG, because OnInitDialog may already call EndDialog; DoModal then
    // skips its loop.
    m_ended = false;
    SubclassWindow(DialogBuilder::Build(*dialog, owner));
    // The handler may also have destroyed the window, so m_hWnd is tested again after the send.
    if (SendMessage(WM_INITDIALOG, 0, 0) != FALSE && m_hWnd != nullptr)
        DialogBuilder::FocusFirstTabStop(m_hWnd);
    return m_hWnd != nullptr;
}

INT_PTR CDialog::DoModal()
{
    const HWND owner = Owner();
    // An owner that was already disabled, as under an outer modal dialog, must stay disabled when
    // this one ends.
    const bool ownerWasEnabled = owner != nullptr && ::IsWindowEnabled(owner);
    if (ownerWasEnabled)
        ::EnableWindow(owner, FALSE);
    m_nModalResult = -1;
    if (CreateFromTemplate(owner) && !m_ended) {
        DialogBuilder::Show(m_hWnd);
        QEventLoop loop;
        // Lets EndDialog reach the loop; cleared after exec because the loop is local to this
        // block.
        m_modalLoop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_modalLoop = nullptr;
    }
    // The owner is enabled before the dialog goes away, so that it can take the activation back.
    if (ownerWasEnabled)
        ::EnableWindow(owner, TRUE);
    DestroyWindow();
    if (owner != nullptr)
        owner->activateWindow();
    return m_nModalResult;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_templateId = templateId;
    m_pParentWnd = parent;
    if (!CreateFromTemplate(Owner()))
        return FALSE;
    const DialogTemplate* dialog = ModuleResources::FindDialog(int(m_templateId));
    if (dialog->style & WS_VISIBLE)
        DialogBuilder::Show(m_hWnd);
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    m_ended = true;
    // Only hidden, since the call usually comes from one of the dialog's own handlers; DoModal
    // destroys the window once its loop has returned.
    if (m_hWnd != nullptr)
        m_hWnd->hide();
    if (m_modalLoop != nullptr)
        m_modalLoop->exit();
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

void CDialog::OnOK()
{
    // The members are filled while the controls still exist.
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return OnInitDialog();
}
