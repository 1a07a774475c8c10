// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "AnsiText.h"
#include "DialogAccessible.h"
#include "DialogWindow.h"
#include "winbase.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <thread>

namespace
{
QString TextOf(LPCTSTR text)
{
    return AnsiText::ToQt(text != nullptr ? text : "");
}

// The object of Qt's bridge that answers the screen reader's calls on the accessibility
// bus; the bus's thread hands each call to it as an event, and waits for the answer.
QObject* AccessibilityBusObject()
{
    if (!QAccessible::isActive())
        return nullptr;
    return QDBusConnection(QStringLiteral("a11y")).objectRegisteredAt(QStringLiteral("/org/a11y/atspi/accessible"));
}
// Counts the calls the bus object is handed while it lives.
class CallCounter : public QObject
{
public:
    explicit CallCounter(QObject& bus) : m_bus(bus) { m_bus.installEventFilter(this); }
    ~CallCounter() override { m_bus.removeEventFilter(this); }
    int Count() const { return m_count; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++m_count;
        return false;
    }

private:
    QObject& m_bus;
    int m_count = 0;
};
} // namespace

void SetAccessibleName(HWND window, LPCTSTR name)
{
    if (window != nullptr)
        window->setAccessibleName(TextOf(name));
}

void SetAccessibleDescription(HWND window, LPCTSTR description)
{
    if (window != nullptr)
        window->setAccessibleDescription(TextOf(description));
}

void SetAccessibleLabel(HWND label, HWND control)
{
    auto* text = qobject_cast<QLabel*>(label);
    if (text == nullptr || control == nullptr)
        return;
    // A label that labelled another control before no longer names it.
    if (QWidget* before = text->buddy(); before != nullptr && before != control &&
                                         before->accessibleName() == text->text())
        before->setAccessibleName(QString());
    text->setBuddy(control);
    control->setAccessibleName(text->text());
}

void SetTopLevelAccessibleText(LPCTSTR title, LPCTSTR name, LPCTSTR description)
{
    const QString wanted = TextOf(title);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() != wanted)
            continue;
        window->setAccessibleName(TextOf(name));
        window->setAccessibleDescription(TextOf(description));
    }
}

void AnnounceToScreenReader(HWND dialog, LPCTSTR text, LPCTSTR detail)
{
    if (auto* window = qobject_cast<DialogWindow*>(dialog))
        DialogAccessible::AnnouncerOf(*window).Announce(TextOf(text), TextOf(detail));
}

void SleepAnsweringScreenReader(DWORD milliseconds)
{
    QObject* bus = AccessibilityBusObject();
    if (bus == nullptr) {
        Sleep(milliseconds);
        return;
    }
    using Clock = std::chrono::steady_clock;
    // A screen reader makes dozens of calls for each event it presents, one after the
    // other: while they come, each waits at most a millisecond. Between them the wait
    // grows, so that a quiet pause wakes some tens of times rather than thousands, each
    // waking a cost to the player's next question.
    constexpr auto kSlice = std::chrono::milliseconds(1);
    constexpr auto kQuietSlice = std::chrono::milliseconds(16);
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    CallCounter calls(*bus);
    Clock::duration slice = kSlice;
    for (;;) {
        const int before = calls.Count();
        QCoreApplication::sendPostedEvents(bus, QEvent::MetaCall);
        slice = calls.Count() != before ? kSlice : std::min<Clock::duration>(2 * slice, kQuietSlice);
        const Clock::time_point now = Clock::now();
        if (now >= end)
            return;
        std::this_thread::sleep_for(std::min<Clock::duration>(slice, end - now));
    }
}
