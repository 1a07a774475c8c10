// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QStatusBar>

namespace
{
// A notification, not a label: a screen reader speaks a notification as it shows, where
// a label's text changing unfocused is left unsaid.
class Notification : public QAccessibleObject
{
public:
    explicit Notification(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const Announcer*>(object())->Said() : QString();
    }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface* NotificationFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("Announcer") && object)
        return new Notification(static_cast<Announcer*>(object));
    return nullptr;
}
} // namespace

Announcer::Announcer(QStatusBar* status) : QObject(status)
{
    setObjectName(QStringLiteral("announcer"));
    static const bool installed = [] {
        QAccessible::installFactory(NotificationFactory);
        return true;
    }();
    (void)installed;
    connect(status, &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            Say(text);
    });
}

// Hidden and shown again, so that the same words said twice are heard twice.
void Announcer::Say(const QString& text)
{
    m_said = text;
    ++m_count;
    QAccessibleEvent hide(this, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hide);
    QAccessibleEvent name(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent show(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
}

void Announce(const QWidget* widget, const QString& text)
{
    if (!widget)
        return;
    if (auto* announcer = widget->window()->findChild<Announcer*>(QStringLiteral("announcer")))
        announcer->Say(text);
}
