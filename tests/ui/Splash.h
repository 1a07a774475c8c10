// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

/// Presses a key in the intro window "Orvalen" as soon as it shows. Before that, calls
/// back so that the test can look at the screen while the intro waits.
class SplashDismisser
{
public:
    explicit SplashDismisser(std::function<void()> whileShown = {});
    ~SplashDismisser();
    SplashDismisser(const SplashDismisser&) = delete;
    SplashDismisser& operator=(const SplashDismisser&) = delete;

    /// The window showed and has gone.
    bool Dismissed() const { return m_dismissed; }

private:
    void Poll();

    std::function<void()> m_whileShown;
    class QTimer* m_timer;
    bool m_seen = false;
    bool m_dismissed = false;
};
