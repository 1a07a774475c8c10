// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

// Finds the visible message box among the application's top-level windows, and lets a test act on
// one that opens later by looking for it every 20 milliseconds.
QMessageBox* ShownMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box != nullptr && box->isVisible())
            return box;
    }
    return nullptr;
}

void WhenMessageBoxShows(const std::function<void(QMessageBox*)>& act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QMessageBox* box = ShownMessageBox()) {
            // Stopped before the callback, which may run an event loop in which the timer would
            // fire again; deleted later because its own signal is still being delivered.
            poll->stop();
            poll->deleteLater();
            act(box);
        }
    });
    poll->start(20);
}
