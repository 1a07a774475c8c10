// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class DialogWindow;
class QAccessibleInterface;
class QWidget;

/// What a screen reader must say at once, though nothing has the focus to say it: an
/// object of the dialog that assistive technology sees as a notification, shown afresh
/// at every announcement. Sighted players see nothing of it.
class Announcer : public QObject
{
    Q_OBJECT

public:
    explicit Announcer(DialogWindow& dialog);

    void Announce(const QString& text, const QString& detail);
    const QString& Text() const { return m_text; }
    const QString& Detail() const { return m_detail; }
    DialogWindow& Dialog() const;

private:
    QString m_text;
    QString m_detail;
};

namespace DialogAccessible
{
/// Lets assistive technology see every dialog window as a dialog, named by its
/// caption, with its controls in the template's order. Once, before the first window.
void Install();
/// The accessible parent of a dialog's control: the group box it lies inside, or the dialog.
QAccessibleInterface* ParentOf(QWidget* control);
/// The dialog's announcer, made at its first announcement.
Announcer& AnnouncerOf(DialogWindow& dialog);
/// Takes the accessible identifier that Qt would hand out next, so that no object made
/// later reuses one that an object destroyed a moment ago had: a screen reader keeps
/// what it learnt of an object by that identifier, and would give a new window the old
/// window's role.
void RetireRecycledIdentifier();
} // namespace DialogAccessible
