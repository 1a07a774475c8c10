// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <winuser.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A window that notes the input that reaches it.
class InputLog : public QWidget
{
public:
    // In the order of delivery.
    std::vector<std::string> seen;

protected:
    void mousePressEvent(QMouseEvent*) override { seen.push_back("press"); }
    void mouseReleaseEvent(QMouseEvent*) override { seen.push_back("release"); }
    void keyPressEvent(QKeyEvent*) override { seen.push_back("key"); }
};

// A press, its release and a key, queued as the window system queues them.
void Queue(QWidget& window)
{
    // Inside the window. The events are made with new because postEvent takes them over and
    // deletes them after delivery.
    const QPoint at(5, 5);
    QCoreApplication::postEvent(&window, new QMouseEvent(QEvent::MouseButtonPress, at, window.mapToGlobal(at),
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    // The second button argument is the state after the event, so nothing is held down any more.
    QCoreApplication::postEvent(&window, new QMouseEvent(QEvent::MouseButtonRelease, at, window.mapToGlobal(at),
                                                         Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
}
} // namespace

TEST(PeekMessage_Input, FindsRemovesOrLeavesWhatWaitsInItsOrder)
{
    struct Case
    {
        const char* what;
        // The lowest and highest message wanted, both included; 0 and 0 together mean any message.
        UINT first, last, remove;
        bool forOtherWindow;
        BOOL found;
        UINT message;
        // What the window still receives afterwards. A message that was removed is missing here,
        // one that was only looked at is not.
        std::vector<std::string> delivered;
    } cases[] = {
        {"the mouse's range, removed", WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE, false, TRUE, WM_LBUTTONDOWN,
         {"release", "key"}},
        {"the mouse's range, left", WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE, false, TRUE, WM_LBUTTONDOWN,
         {"press", "release", "key"}},
        {"the keyboard's range, removed", WM_KEYFIRST, WM_KEYLAST, PM_REMOVE, false, TRUE, WM_KEYDOWN,
         {"press", "release"}},
        {"one message only", WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE, false, TRUE, WM_LBUTTONUP, {"press", "key"}},
        {"any message", 0, 0, PM_REMOVE, false, TRUE, WM_LBUTTONDOWN, {"release", "key"}},
        {"a range with nothing waiting", WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, PM_REMOVE, false, FALSE, 0,
         {"press", "release", "key"}},
        {"another window", 0, 0, PM_REMOVE, true, FALSE, 0, {"press", "release", "key"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputLog window;
        // Nothing is queued for this one, so a search limited to it must fail although three
        // events wait for the first window.
        QWidget other;
        window.show();
        Queue(window);
        MSG msg;
        // The search passes over what does not match: for WM_LBUTTONUP it skips the press waiting
        // in front, takes the release, and leaves the press and the key in order.
        EXPECT_EQ(PeekMessage(&msg, c.forOtherWindow ? &other : nullptr, c.first, c.last, c.remove), c.found);
        // Without a find msg was never given a value, so it must not be read.
        if (c.found) {
            EXPECT_EQ(msg.message, c.message);
            EXPECT_EQ(msg.hwnd, &window);
        }
        EXPECT_TRUE(window.seen.empty()) << "nothing is delivered while looking";
        // Only now are the remaining events delivered, which shows what the search left in the
        // queue.
        QApplication::processEvents();
        EXPECT_EQ(window.seen, c.delivered);
    }
}
