// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QStatusBar>

namespace
{
// One object for each thing said. A screen reader keeps what it has read of an object, its
// name too, and a name changed on the same object would reach it late or never: each
// notice is new to it.
class Spoken : public QObject
{
    Q_OBJECT

public:
    Spoken(QString text, QObject* parent) : QObject(parent), m_text(std::move(text)) {}
    const QString& Text() const { return m_text; }

private:
    QString m_text;
};

// A notification, not a label: a screen reader speaks a notification as it shows, where
// a label's text changing unfocused is left unsaid.
class Notification : public QAccessibleObject
{
public:
    explicit Notification(Spoken* notice) : QAccessibleObject(notice) {}

    // In the status bar, where a sighted author reads the same words.
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(object()->parent()->parent());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const Spoken*>(object())->Text() : QString();
    }
    QAccessible::State state() const override { return {}; }
};

QAccessibleInterface* NotificationFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("Spoken") && object)
        return new Notification(static_cast<Spoken*>(object));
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

void Announcer::Say(const QString& text)
{
    m_said = text;
    ++m_count;
    if (m_notice) {
        QAccessibleEvent hide(m_notice, QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&hide);
        m_notice->deleteLater();
    }
    m_notice = new Spoken(text, this);
    QAccessibleEvent show(m_notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
}

void Announce(const QWidget* widget, const QString& text)
{
    if (!widget)
        return;
    if (auto* announcer = widget->window()->findChild<Announcer*>(QStringLiteral("announcer")))
        announcer->Say(text);
}

#include "Announcer.moc"
