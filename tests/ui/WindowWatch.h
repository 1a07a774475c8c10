// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CWinApp.h"

#include <QString>

#include <functional>

class QTimer;
class QWidget;

/// A top-level window with the title that is on screen, or nullptr.
QWidget* ShownWindow(const QString& title);

/// Acts on a window with the title as soon as it shows, from inside whatever loop runs
/// then (a dialog's modal loop), as a player would. A script that leaves the window open
/// has it closed with Escape, so that no failed test hangs in a modal loop.
class WindowWatch
{
public:
    WindowWatch(QString title, std::function<void(QWidget*)> act);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    /// The window showed and was acted on.
    bool Seen() const { return m_seen; }

private:
    void Poll();

    QString m_title;
    std::function<void(QWidget*)> m_act;
    QTimer* m_timer;
    bool m_seen = false;
};

/// Presses the key where the window's keyboard input goes: its focus widget, if any.
void PressIn(QWidget* window, int key, bool keypad = false);

/// Makes the window the application's main window for the object's life, as the program
/// does with its dialog: the dialogs opened meanwhile belong to it and disable it.
struct MainWindowFor
{
    explicit MainWindowFor(CWnd& window) { AfxGetApp()->m_pMainWnd = &window; }
    ~MainWindowFor() { AfxGetApp()->m_pMainWnd = nullptr; }
};
