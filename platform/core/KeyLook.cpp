// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "KeyLook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace
{
// The virtual-key code that Windows gives the key; 0 for keys nobody here asks about.
WPARAM VirtualKeyOf(const QKeyEvent& key)
{
    const int code = key.key();
    if (code >= Qt::Key_0 && code <= Qt::Key_9) {
        const int digit = code - Qt::Key_0;
        return WPARAM((key.modifiers() & Qt::KeypadModifier) ? VK_NUMPAD0 + digit : '0' + digit);
    }
    if (code >= Qt::Key_A && code <= Qt::Key_Z)
        return WPARAM('A' + (code - Qt::Key_A));
    switch (code) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_F11:
        return VK_F11;
    default:
        return 0;
    }
}

class KeyFilter : public QObject
{
public:
    KeyFilter(QObject* parent, KeyLook::Offer offer) : QObject(parent), m_offer(offer) {}

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Qt hands a key to the window's surface first and then to the focused widget;
        // only the second is the control's key.
        auto* control = qobject_cast<QWidget*>(receiver);
        if (control == nullptr)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        MSG msg;
        msg.hwnd = control;
        msg.message = (key.modifiers() & Qt::AltModifier) ? WM_SYSKEYDOWN : WM_KEYDOWN;
        msg.wParam = VirtualKeyOf(key);
        msg.time = DWORD(key.timestamp());
        return msg.wParam != 0 && m_offer(msg);
    }

private:
    KeyLook::Offer m_offer;
};
} // namespace

namespace KeyLook
{
void Install(Offer offer)
{
    static QPointer<KeyFilter> installed;
    if (installed || qApp == nullptr)
        return;
    installed = new KeyFilter(qApp, offer);
    qApp->installEventFilter(installed);
}
} // namespace KeyLook
