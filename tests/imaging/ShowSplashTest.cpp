// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShowSplash.h"

#include "Fixtures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace
{

QWidget* SplashWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowTitle() == "Orvalen" && window->isVisible())
            return window;
    return nullptr;
}

struct Seen
{
    bool open = false;
    QSize size;
    QRgb centre = 0;
    // Where the window stands against where it would stand centred on the screen.
    QPoint offCentre;
    bool rescued = false;
};

constexpr qint64 kDeadlineMs = 10000;

// Runs the splash; once its window shows at the size expected (or at the deadline, as
// it then is) looks at it and ends it the given way. Should that fail, the window is
// closed a while later so that the test ends all the same.
Seen RunSplash(const std::string& path, QSize expected, const std::function<void(QWidget&)>& end)
{
    Seen seen;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = SplashWindow();
        const bool late = clock.elapsed() > kDeadlineMs;
        if (window == nullptr || (window->size() != expected && !late))
            return;
        poll.stop();
        seen.open = true;
        const QImage look = window->grab().toImage();
        seen.size = look.size();
        seen.centre = look.pixel(look.width() / 2, look.height() / 2);
        const QRect screen = window->screen()->geometry();
        seen.offCentre = window->frameGeometry().topLeft() - screen.topLeft() -
                         QPoint(screen.width() - expected.width(), screen.height() - expected.height()) / 2;
        end(*window);
    });
    poll.start(20);
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] {
        if (QWidget* window = SplashWindow()) {
            seen.rescued = true;
            window->close();
        }
    });
    rescue.start(int(kDeadlineMs) * 2);
    ShowSplash(path);
    return seen;
}

void PressKey(QWidget& window)
{
    QCoreApplication::postEvent(&window,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
}

} // namespace

TEST(ShowSplash_Wait, EndsOnAKeyWithThePictureShownAtItsOwnSize)
{
    TempFolder folder;
    const std::string path =
        WritePicture(folder, "intro.jpeg", cv::Mat(150, 260, CV_8UC3, cv::Scalar(0, 0, 255)));
    const Seen seen = RunSplash(path, QSize(260, 150), PressKey);
    EXPECT_TRUE(seen.open);
    EXPECT_FALSE(seen.rescued);
    EXPECT_EQ(seen.size, QSize(260, 150));
    EXPECT_EQ(seen.offCentre, QPoint(0, 0)) << "centred on the screen";
    EXPECT_GE(qRed(seen.centre), 250); // red, as near as JPEG keeps it
    EXPECT_LE(qBlue(seen.centre) + qGreen(seen.centre), 8);
    EXPECT_EQ(SplashWindow(), nullptr) << "destroyed once the wait ended";
}

TEST(ShowSplash_Wait, EndsWhenTheWindowIsClosed)
{
    TempFolder folder;
    const std::string path = WritePicture(folder, "intro.jpeg", TexturedPicture({120, 80}));
    const Seen seen = RunSplash(path, QSize(120, 80), [](QWidget& window) { window.close(); });
    EXPECT_TRUE(seen.open);
    EXPECT_FALSE(seen.rescued);
    EXPECT_EQ(SplashWindow(), nullptr);
}

TEST(ShowSplash_Wait, OpensEmptyWithoutItsPicture)
{
    TempFolder folder;
    const Seen seen = RunSplash(folder.Path("intro.jpeg"), QSize(320, 240), PressKey);
    EXPECT_TRUE(seen.open);
    EXPECT_FALSE(seen.rescued);
    EXPECT_EQ(seen.size, QSize(320, 240));
    EXPECT_EQ(seen.offCentre, QPoint(0, 0)) << "centred on the screen";
    EXPECT_EQ(seen.centre, qRgb(0, 0, 0));
}
