// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CWnd.h"

#include "CMenu.h"
#include "PreTranslate.h"
#include "gdi.h"
#include "winuser.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <unordered_map>

namespace
{
// Objects attached to their windows; a destroyed window leaves its object detached,
// as the framework does when a window goes away under its object.
struct Attachment
{
    // Not owned. The object's destructor detaches it, which removes this entry before the pointer
    // goes stale.
    CWnd* object;
    // Kept so that Detach can cut the connection, whose handler holds the object's address.
    QMetaObject::Connection onDestroyed;
};

std::unordered_map<HWND, Attachment>& Permanent()
{
    static std::unordered_map<HWND, Attachment> map;
    return map;
}

// The procedure of every attached window: the object's message map first.
LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Looked up for each message, so the object may change or vanish between two messages.
    if (CWnd* object = CWnd::FromHandlePermanent(window))
        return object->WindowProc(message, wParam, lParam);
    return ::DefWindowProc(window, message, wParam, lParam);
}

// Wrappers for windows that no object owns, such as the controls GetDlgItem returns.
std::unordered_map<HWND, std::unique_ptr<CWnd>>& Temporary()
{
    static std::unordered_map<HWND, std::unique_ptr<CWnd>> map;
    return map;
}
} // namespace

// Lets go of the window without destroying it; a class that wants its window gone must destroy it
// in its own destructor, as CDialog does.
CWnd::~CWnd()
{
    if (m_hWnd != nullptr)
        Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND window)
{
    const auto found = Permanent().find(window);
    return found == Permanent().end() ? nullptr : found->second.object;
}

// An attached object takes precedence over a temporary wrapper, even if the wrapper was made
// first. Pointers to wrappers become invalid when the window is destroyed.
CWnd* CWnd::FromHandle(HWND window)
{
    if (window == nullptr)
        return nullptr;
    if (CWnd* object = FromHandlePermanent(window))
        return object;
    auto& temporary = Temporary()[window];
    if (!temporary) {
        temporary = std::make_unique<CWnd>();
        // Set directly instead of through SubclassWindow, so the window keeps its procedure and
        // its messages do not pass through the wrapper's map.
        temporary->m_hWnd = window;
        QObject::connect(window, &QObject::destroyed, [window] { Temporary().erase(window); });
    }
    return temporary.get();
}

BOOL CWnd::SubclassWindow(HWND window)
{
    // One object for each window and one window for each object. A second attachment to the same
    // window would save AfxWndProc as the previous procedure, and DefWindowProc would then call
    // back into itself without end.
    if (window == nullptr || m_hWnd != nullptr || FromHandlePermanent(window) != nullptr)
        return FALSE;
    m_hWnd = window;
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // The window is already going away here, so its procedure is not put back as in Detach; only
    // the object's side is cleared.
    const auto onDestroyed = QObject::connect(window, &QObject::destroyed, [this, window] {
        Permanent().erase(window);
        m_hWnd = nullptr;
        m_pfnSuper = nullptr;
    });
    Permanent()[window] = Attachment{this, onDestroyed};
    PreTranslate::Install();
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND window = m_hWnd;
    const auto found = Permanent().find(window);
    // A temporary wrapper has no entry of its own here, so it only forgets the handle and leaves
    // the window's procedure alone.
    if (found != Permanent().end() && found->second.object == this) {
        // Without this, the window's later destruction would write into an object that may no
        // longer exist.
        QObject::disconnect(found->second.onDestroyed);
        Permanent().erase(found);
        ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    return window;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Handlers may send further messages; each restores the one it interrupted.
    const CurrentMessage interrupted = m_current;
    // Recorded for Default, which takes no parameters and repeats whatever message is current.
    m_current = CurrentMessage{message, wParam, lParam};
    LRESULT result = 0;
    // A message handled by the map does not go on to the window's class unless the handler passes
    // it on, for example through Default.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    m_current = interrupted;
    return result;
}

LRESULT CWnd::Default()
{
    return DefWindowProc(m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Calls the procedure saved by SubclassWindow, not the global default one, so an attached
    // control keeps the behaviour of its class.
    return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
}

void CWnd::OnPaint()
{
    Default();
}

// The parameters are ignored, as Default uses the recorded ones; a handler that changes its
// arguments does not change what the class receives.
void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}

CWnd* CWnd::GetDlgItem(int id) const
{
    // The result may be a temporary wrapper, so it should be fetched again rather than stored
    // beyond the control's life.
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWnd::IsIconic() const
{
    return ::IsIconic(m_hWnd);
}

void CWnd::SetDlgItemText(int id, LPCTSTR text)
{
    ::SetDlgItemText(m_hWnd, id, text);
}

int CWnd::GetDlgItemText(int id, LPTSTR buffer, int maxCount) const
{
    return int(::GetDlgItemText(m_hWnd, id, buffer, maxCount));
}

void CWnd::SetWindowText(LPCTSTR text)
{
    ::SetWindowText(m_hWnd, text);
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLength(m_hWnd);
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    // The answer to WM_SETICON is the icon set before, which goes back to the caller.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
}

void CWnd::GetClientRect(RECT* rect) const
{
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::GetWindowRect(RECT* rect) const
{
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::ScreenToClient(RECT* rect) const
{
    // The rectangle is converted as two corners, which keeps its size. With the client area's
    // origin at screen position (100, 50), {110, 70, 150, 90} becomes {10, 20, 50, 40}.
    POINT topLeft{rect->left, rect->top};
    POINT bottomRight{rect->right, rect->bottom};
    ::ScreenToClient(m_hWnd, &topLeft);
    ::ScreenToClient(m_hWnd, &bottomRight);
    *rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CWnd::InvalidateRect(const RECT* rect, BOOL erase)
{
    ::InvalidateRect(m_hWnd, rect, erase);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}
