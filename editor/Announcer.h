// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class QStatusBar;
class QWidget;

/// Tells a screen reader what the window says in passing (a save confirmed, a character
/// refused, a right answer marked), which a sighted author reads in the status bar or
/// under the fields: to assistive technology it is a notification that appears, which a
/// screen reader speaks whatever has the focus.
class Announcer : public QObject
{
    Q_OBJECT

public:
    /// Speaks every message the status bar shows.
    explicit Announcer(QStatusBar* status);

    void Say(const QString& text);
    /// The last thing said, and how many things were (for tests).
    const QString& Said() const { return m_said; }
    int Count() const { return m_count; }
    /// The object a screen reader is shown for the last thing said; none before.
    QObject* Notice() const { return m_notice; }

private:
    QString m_said;
    int m_count = 0;
    QObject* m_notice = nullptr;
};

/// Says the text through the announcer of the widget's window, if it has one.
void Announce(const QWidget* widget, const QString& text);
