// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CCmdTarget.h"
#include "windef.h"
#include "winuser.h"

class CMenu;

/// A window object over a window handle. An attached window's procedure is replaced by
/// one that runs the object's message map, before the procedure it replaced.
class CWnd : public CCmdTarget
{
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    /// The object attached to the window, or a temporary one that lives as long as the
    /// window does; nullptr for no window.
    static CWnd* FromHandle(HWND window);
    /// The object attached to the window, or nullptr.
    static CWnd* FromHandlePermanent(HWND window);

    HWND GetSafeHwnd() const { return m_hWnd; }
    /// Attaches this object to an existing window so that its messages reach the map.
    BOOL SubclassWindow(HWND window);
    HWND Detach();
    virtual BOOL DestroyWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    /// The message map first, then the window's class.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    /// A key for this window or one of its controls, offered before the control or the
    /// dialog manager sees it; TRUE takes it, and nobody else gets it.
    virtual BOOL PreTranslateMessage(MSG* msg);

    CWnd* GetDlgItem(int id) const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsIconic() const;
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, LPTSTR buffer, int maxCount) const;
    void SetWindowText(LPCTSTR text);
    int GetWindowTextLength() const;
    HICON SetIcon(HICON icon, BOOL bigIcon);
    CMenu* GetSystemMenu(BOOL revert) const;

    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    void ScreenToClient(RECT* rect) const;
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow();

    HWND m_hWnd = nullptr;

protected:
    /// The current message handed to the window's class.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    afx_msg void OnPaint();
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);

private:
    struct CurrentMessage
    {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };
    CurrentMessage m_current;
    /// The procedure the window had before this object subclassed it.
    WNDPROC m_pfnSuper = nullptr;
};
