// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Splash.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace
{
QWidget* SplashWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == QStringLiteral("Orvalen") && window->isVisible())
            return window;
    }
    return nullptr;
}
} // namespace

SplashDismisser::SplashDismisser(std::function<void()> whileShown)
    : m_whileShown(std::move(whileShown)), m_timer(new QTimer)
{
    QObject::connect(m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer->start(20);
}

SplashDismisser::~SplashDismisser()
{
    delete m_timer;
}

// A key that arrives while the window is still being set up may be lost, so the key
// is pressed again at every look until the window has gone.
void SplashDismisser::Poll()
{
    QWidget* splash = SplashWindow();
    if (splash == nullptr) {
        if (m_seen) {
            m_timer->stop();
            m_dismissed = true;
        }
        return;
    }
    if (!m_seen && m_whileShown)
        m_whileShown();
    m_seen = true;
    QCoreApplication::postEvent(splash, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
}
