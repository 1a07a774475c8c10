// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DialogAccessible.h"

#include "DialogWindow.h"
#include "FramedAccessible.h"
#include "ReadOnlyEdit.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QWidget>
#include <QWindow>

namespace
{
// Qt lists a window's children in its stacking order, which the dialog builder turns
// round so that the first control of the template lies on top, as on Windows; a screen
// reader must meet them in the template's order, the order of the Tab key.
class DialogInterface : public QAccessibleWidget
{
public:
    explicit DialogInterface(DialogWindow* window) : QAccessibleWidget(window, QAccessible::Dialog) {}

    int childCount() const override { return int(Children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QObject*> children = Children();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr ? Children().indexOf(child->object()) : -1;
    }

private:
    // The adopted controls in the template's order but those inside a group box, then
    // any other child widget, then the announcer.
    QList<QObject*> Children() const
    {
        auto* window = static_cast<DialogWindow*>(widget());
        QList<QObject*> children;
        const QList<QWidget*> controls = window->Controls();
        for (QWidget* control : controls)
            if (!control->isWindow() && window->FrameOf(control) == nullptr)
                children.append(control);
        for (QWidget* other : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!other->isWindow() && !controls.contains(other))
                children.append(other);
        if (auto* announcer = window->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly))
            children.append(announcer);
        return children;
    }
};

class AnnouncerInterface : public QAccessibleObject
{
public:
    explicit AnnouncerInterface(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(&Of().Dialog());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return QAccessible::State(); }
    QRect rect() const override { return QRect(); }
    QWindow* window() const override { return Of().Dialog().windowHandle(); }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return Of().Text();
        case QAccessible::Description:
            return Of().Detail();
        default:
            return QString();
        }
    }

private:
    Announcer& Of() const { return *static_cast<Announcer*>(object()); }
};

// Stands for nothing, never in the tree: it only holds an identifier.
class PlaceholderInterface : public QAccessibleObject
{
public:
    explicit PlaceholderInterface(QObject* placeholder) : QAccessibleObject(placeholder) {}

    QAccessibleInterface* parent() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override { return QAccessible::State(); }
    QString text(QAccessible::Text) const override { return QString(); }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
    if (className == QLatin1String("DialogWindow"))
        return new DialogInterface(static_cast<DialogWindow*>(object));
    if (className == QLatin1String("ReadOnlyEdit"))
        return ReadOnlyEdit::MakeAccessible(static_cast<ReadOnlyEdit*>(object));
    if (className == QLatin1String("Announcer"))
        return new AnnouncerInterface(static_cast<Announcer*>(object));
    return FramedAccessible::Control(object);
}
} // namespace

Announcer::Announcer(DialogWindow& dialog) : QObject(&dialog)
{
    setObjectName(QStringLiteral("announcer"));
}

DialogWindow& Announcer::Dialog() const
{
    return *static_cast<DialogWindow*>(parent());
}

void Announcer::Announce(const QString& text, const QString& detail)
{
    m_text = text;
    m_detail = detail;
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    // A notification is spoken as it shows; it shows anew for every announcement.
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

namespace DialogAccessible
{
void Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

QAccessibleInterface* ParentOf(QWidget* control)
{
    auto* window = qobject_cast<DialogWindow*>(control->parentWidget());
    QWidget* frame = window != nullptr ? window->FrameOf(control) : nullptr;
    return QAccessible::queryAccessibleInterface(frame != nullptr ? frame : control->parentWidget());
}

Announcer& AnnouncerOf(DialogWindow& dialog)
{
    if (auto* announcer = dialog.findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly))
        return *announcer;
    // Made late, after other windows may have gone: it must not come under one of theirs.
    RetireRecycledIdentifier();
    return *new Announcer(dialog);
}

void RetireRecycledIdentifier()
{
    // Qt hands out its last identifier again once the object that had it is gone; a
    // placeholder of no use to anyone takes it for good.
    static auto* const keeper = new QObject;
    auto* placeholder = new QObject(keeper);
    QAccessible::registerAccessibleInterface(new PlaceholderInterface(placeholder));
}
} // namespace DialogAccessible
