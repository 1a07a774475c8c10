// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowWatch.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <utility>

// Polls the top-level windows every 20 ms and runs a test's callback once on the first visible one
// with the given title, then sends Escape if that window is still open.
QWidget* ShownWindow(const QString& title)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == title && window->isVisible())
            return window;
    }
    return nullptr;
}

WindowWatch::WindowWatch(QString title, std::function<void(QWidget*)> act)
    : m_title(std::move(title)), m_act(std::move(act)), m_timer(new QTimer)
{
    QObject::connect(m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer->start(20);
}

WindowWatch::~WindowWatch()
{
    delete m_timer;
}

void WindowWatch::Poll()
{
    QWidget* window = ShownWindow(m_title);
    if (window == nullptr)
        return;
    // Stopped before the callback, which may run an event loop where the timer would fire again.
    m_timer->stop();
    m_seen = true;
    // Becomes null if the callback destroys the window.
    const QPointer<QWidget> guarded(window);
    m_act(window);
    if (guarded && guarded->isVisible())
        QTest::keyClick(guarded, Qt::Key_Escape);
}

void PressIn(QWidget* window, int key, bool keypad)
{
    // With no focus child, the window itself takes the key.
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
}
