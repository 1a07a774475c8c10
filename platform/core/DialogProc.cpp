// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The dialog box's own window: its frame and window menu from the template's styles,
// its signals turned into the dialog's messages, and what the dialog's class does with
// a message that nobody else handled.

#include "Controls.h"
#include "DeviceContext.h"
#include "DialogWindow.h"
#include "winuser.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>

namespace
{
// CustomizeWindowHint drops the frame parts Qt would add by default, so the window shows just
// those its style asks for.
Qt::WindowFlags FlagsOf(QWidget* owner, DWORD style)
{
    Qt::WindowFlags flags = owner != nullptr ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint;
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits have to be set: a window with
    // a border alone gets no title bar.
    if ((style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

QMenu* MakeSystemMenu(DialogWindow* window, DWORD style)
{
    auto* menu = new QMenu(window);
    const auto addCommand = [menu](const char* text, UINT command) {
        menu->addAction(QString::fromUtf8(text))->setData(command);
    };
    if (style & WS_MINIMIZEBOX)
        addCommand("Riduci a icona", SC_MINIMIZE);
    if (style & WS_MAXIMIZEBOX)
        addCommand("Ingrandisci", SC_MAXIMIZE);
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
        menu->addSeparator();
    addCommand("Chiudi", SC_CLOSE);
    return menu;
}

// Sends what a click on the button would send: the id in the low word, BN_CLICKED in the high one,
// the button's handle as lParam. The message goes out even when the dialog has no control with
// that id.
void SendCommand(DialogWindow* window, int id)
{
    ::SendMessage(window, WM_COMMAND, MAKEWPARAM(WORD(id), WORD(BN_CLICKED)),
                  reinterpret_cast<LPARAM>(::GetDlgItem(window, id)));
}

// Signals become sent messages instead of direct calls to DialogProc, so a procedure later set in
// its place sees them first.
void Wire(DialogWindow* window)
{
    QObject::connect(window, &DialogWindow::EnterPressed, window, [window] { SendCommand(window, IDOK); });
    QObject::connect(window, &DialogWindow::EscapePressed, window,
                     [window] { SendCommand(window, IDCANCEL); });
    // The close box is the window menu's close command.
    QObject::connect(window, &DialogWindow::CloseBoxClicked, window,
                     [window] { ::SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0); });
    QObject::connect(window, &DialogWindow::MenuChoice, window, [window](unsigned command) {
        ::SendMessage(window, WM_SYSCOMMAND, WPARAM(command), 0);
    });
    QObject::connect(window, &DialogWindow::PaintNeeded, window,
                     [window] { ::SendMessage(window, WM_PAINT, 0, 0); });
}

// SC_CLOSE closes nothing itself: it sends WM_CLOSE, which DialogProc turns into IDCANCEL, so the
// close box, the menu and Escape all end in the same WM_COMMAND.
void CarryOutSystemCommand(DialogWindow* window, UINT command)
{
    switch (command) {
    case SC_MINIMIZE:
        window->showMinimized();
        break;
    case SC_MAXIMIZE:
        window->SetMaximized(true);
        break;
    case SC_RESTORE:
        window->SetMaximized(false);
        break;
    case SC_FULLSCREEN:
        // One command both enters and leaves full screen, by the state the window is in.
        window->SetFullScreen(!(window->windowState() & Qt::WindowFullScreen));
        break;
    case SC_CLOSE:
        ::SendMessage(window, WM_CLOSE, 0, 0);
        break;
    default:
        break;
    }
}

LRESULT EraseIcon(DialogWindow* window, WPARAM wParam)
{
    auto* dc = reinterpret_cast<DeviceContext*>(wParam);
    // A context without pixels is left alone, and the answer is still TRUE.
    if (dc != nullptr && dc->target != nullptr)
        dc->target->fill(window->palette().color(QPalette::Window));
    return TRUE;
}
} // namespace

DialogWindow* MakeDialogWindow(QWidget* owner, DWORD style)
{
    auto* window = new DialogWindow(owner, FlagsOf(owner, style), style & WS_THICKFRAME);
    if (style & WS_SYSMENU)
        window->SetSystemMenu(MakeSystemMenu(window, style));
    Wire(window);
    ::SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DialogProc));
    return window;
}

LRESULT DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The cast is unchecked, so this procedure may be set on a DialogWindow only.
    auto* dialog = static_cast<DialogWindow*>(window);
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_CLOSE:
        SendCommand(dialog, IDCANCEL);
        return 0;
    case WM_SYSCOMMAND:
        // Windows keeps the low four bits of a system command for itself: 0xF063 becomes 0xF060,
        // SC_CLOSE. A command constant must have them clear to reach its case.
        CarryOutSystemCommand(dialog, UINT(wParam) & 0xFFF0);
        return 0;
    case WM_SETICON:
        // The handle is a pointer to a QIcon, which the window copies, so the sender keeps its
        // own; zero clears the icon.
        dialog->setWindowIcon(lParam != 0 ? *reinterpret_cast<QIcon*>(lParam) : QIcon());
        return 0;
    case WM_ICONERASEBKGND:
        return EraseIcon(dialog, wParam);
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}
