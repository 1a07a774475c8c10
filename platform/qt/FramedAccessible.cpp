// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FramedAccessible.h"

#include "DialogAccessible.h"
#include "DialogWindow.h"

#include <QAccessibleWidget>
#include <QGroupBox>

namespace
{
class GroupBoxInterface : public QAccessibleWidget
{
public:
    explicit GroupBoxInterface(QWidget* groupBox) : QAccessibleWidget(groupBox, QAccessible::Grouping) {}

    QAccessibleInterface* parent() const override { return DialogAccessible::ParentOf(widget()); }
    int childCount() const override { return int(Framed().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> framed = Framed();
        if (index < 0 || index >= framed.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(framed[index]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr ? Framed().indexOf(qobject_cast<QWidget*>(child->object())) : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QGroupBox*>(widget())->title().remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }

private:
    QList<QWidget*> Framed() const
    {
        auto* window = qobject_cast<DialogWindow*>(widget()->parentWidget());
        return window != nullptr ? window->Framed(widget()) : QList<QWidget*>();
    }
};

// Qt's interfaces of its widgets take their parent from the widget tree, and cannot be
// made but through Qt's cache: this one asks the cache once for Qt's, which it keeps
// there under an identifier never told to anyone, and answers for it in all but the parent.
class ControlInterface : public QAccessibleInterface
{
public:
    explicit ControlInterface(QAccessibleInterface* qt) : m_qt(qt) {}

    bool isValid() const override { return m_qt->isValid(); }
    QObject* object() const override { return m_qt->object(); }
    QWindow* window() const override { return m_qt->window(); }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        return m_qt->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return m_qt->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return m_qt->childAt(x, y); }
    QAccessibleInterface* parent() const override
    {
        return DialogAccessible::ParentOf(static_cast<QWidget*>(m_qt->object()));
    }
    QAccessibleInterface* child(int index) const override { return m_qt->child(index); }
    int childCount() const override { return m_qt->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return m_qt->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return m_qt->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { m_qt->setText(t, text); }
    QRect rect() const override { return m_qt->rect(); }
    QAccessible::Role role() const override { return m_qt->role(); }
    QAccessible::State state() const override { return m_qt->state(); }
    QColor foregroundColor() const override { return m_qt->foregroundColor(); }
    QColor backgroundColor() const override { return m_qt->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override { return m_qt->interface_cast(type); }

private:
    QAccessibleInterface* m_qt;
};

bool IsDialogControl(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr && !widget->isWindow() &&
           qobject_cast<DialogWindow*>(widget->parentWidget()) != nullptr;
}
} // namespace

namespace FramedAccessible
{
QAccessibleInterface* GroupBox(QWidget* groupBox)
{
    return new GroupBoxInterface(groupBox);
}

QAccessibleInterface* Control(QObject* object)
{
    // Qt's own interface is asked for within this call, which must then leave it to Qt.
    static QObject* asking = nullptr;
    if (object == asking || !IsDialogControl(object))
        return nullptr;
    // Asked for as it is made, while it is no more than Qt's group box.
    if (auto* groupBox = qobject_cast<QGroupBox*>(object))
        return GroupBox(groupBox);
    asking = object;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(object);
    asking = nullptr;
    return qt != nullptr ? new ControlInterface(qt) : nullptr;
}
} // namespace FramedAccessible
