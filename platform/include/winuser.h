// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window, control, menu and message-box calls of the Windows API that the dialogs
// make, with the numbers they pass. Every window has a window procedure that answers the
// messages sent to it: its class's, or one that subclasses the window and passes what
// it does not handle on to the one it replaced.

#include "gdi.h"
#include "windef.h"

// Messages.
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ICONERASEBKGND = 0x0027;
constexpr UINT WM_QUERYDRAGICON = 0x0037;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_SETICON = 0x0080;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_USER = 0x0400;
constexpr UINT WM_APP = 0x8000;

// Input messages: the keyboard's range, then the mouse's.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELAST = 0x020E;

// Virtual-key codes of WM_KEYDOWN; digits and letters are their own upper-case
// characters, '0' to '9' and 'A' to 'Z'.
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_NUMPAD0 = 0x60;
constexpr WPARAM VK_F11 = 0x7A;

// PeekMessage: whether the message found leaves the queue.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Buttons.
constexpr UINT BN_CLICKED = 0;
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_CLICK = 0x00F5;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;

// Edit boxes.
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_REPLACESEL = 0x00C2;

// Window icons.
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// System commands; the low four bits are the system's own.
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_RESTORE = 0xF120;
/// The platform's own: the window takes the whole screen, or gives it back to the state
/// it came from.
constexpr UINT SC_FULLSCREEN = 0xF1F0;

// WM_SIZE: how the window was sized; the new client size in the low and high words.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// Menu items.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

// Message boxes and dialog results.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDC_STATIC = -1;

// System metrics; the screen's are those of the primary screen.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;

// Window styles; WS_GROUP and WS_TABSTOP apply to controls, the boxes to top windows.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;

constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// Dialog styles.
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_CENTER = 0x0800;

// Button styles.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_GROUPBOX = 0x7;
constexpr DWORD BS_AUTORADIOBUTTON = 0x9;
constexpr DWORD BS_TYPEMASK = 0xF;

// Edit styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;

// Static styles.
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_TYPEMASK = 0x1F;
constexpr DWORD SS_NOPREFIX = 0x80;

/// What a window does with each message sent to it.
using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Fields of a window for GetWindowLongPtr and SetWindowLongPtr.
constexpr int GWLP_WNDPROC = -4;
constexpr int GWLP_ID = -12;

/// Sends a message to a window: calls its window procedure and returns the result; a
/// window without one answers as DefWindowProc does.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// Sends a message later, on the windows' thread, once it takes up its events again; it
/// may be called from any thread. The message is dropped if the window is gone by then.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// What every window does with a message that its own procedure leaves: the text
/// messages give a top-level window's title, anything else gives 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// Calls a window procedure that was replaced, or DefWindowProc for none.
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
/// The window's procedure (GWLP_WNDPROC) or control identifier (GWLP_ID); 0 for none.
LONG_PTR GetWindowLongPtr(HWND window, int index);
/// Sets one of the fields above and returns what it held.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
/// The next child of the parent after childAfter (nullptr: the first), in the dialog's
/// template order, whose window class (a control's, as the template names it) and
/// whose text are those given, compared without letter case; nullptr for either matches
/// any. nullptr when none is left.
HWND FindWindowEx(HWND parent, HWND childAfter, LPCTSTR className, LPCTSTR windowName);
/// Gives the control the keyboard's focus, or the focus it will have when its window
/// shows; returns the window that had it.
HWND SetFocus(HWND window);
/// The window that has the keyboard's focus, or nullptr.
HWND GetFocus();
BOOL IsIconic(HWND window);
BOOL DestroyWindow(HWND window);

/// Texts are Windows-1252 bytes, passed by WM_SETTEXT and WM_GETTEXT.
BOOL SetWindowText(HWND window, LPCTSTR text);
int GetWindowTextLength(HWND window);
BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text);
/// Copies at most maxCount - 1 bytes and a terminator; returns the bytes copied.
UINT GetDlgItemText(HWND dialog, int id, LPTSTR buffer, int maxCount);

/// A message taken from the thread's queue: the window it is for, its number and its
/// time in milliseconds. The parameters are not filled in.
struct MSG
{
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

/// Looks for the first input message (keyboard or mouse) waiting in the thread's queue
/// whose number lies in first..last (0, 0: any), for the window or one of its children
/// (nullptr: any window). With PM_REMOVE it leaves the queue, as if never given.
/// Looking lets everything else that waits through, as Windows lets sent messages
/// through: paints and window events are handled meanwhile.
BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove);

BOOL GetWindowRect(HWND window, RECT* rect);
BOOL ScreenToClient(HWND window, POINT* point);

struct PAINTSTRUCT
{
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

/// Opens the drawing context of a paint of the window; what is drawn into it shows when
/// EndPaint closes it inside the window's paint.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

int GetSystemMetrics(int index);
/// Draws the icon at its standard size (SM_CXICON × SM_CYICON) with its top-left at x, y.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
/// The icon resource named by id in the module's resources; the same handle every time.
HICON LoadIcon(HINSTANCE module, LPCTSTR name);

/// The window's own menu: minimise, maximise and close as its styles allow, and what
/// the program appends; nullptr for a window without WS_SYSMENU. Linux window managers
/// take no items from programs, so it pops up on a right click on the window's
/// background and on Alt+Space. Choosing an item sends WM_SYSCOMMAND with its command.
HMENU GetSystemMenu(HWND window, BOOL revert);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, LPCTSTR text);
/// Inserts before the item at that position (MF_BYPOSITION) or with that command; at
/// the end when there is none. A tab in the text sets off the item's key.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCTSTR text);

/// Shows a message box and returns when it is closed. Without an owner no window is
/// disabled meanwhile. CR LF in the text is a line break.
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
BOOL MessageBeep(UINT type);
