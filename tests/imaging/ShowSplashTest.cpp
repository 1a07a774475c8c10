#include "ShowSplash.h"

#include "Fixtures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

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
    bool rescued = false;
};

// Runs the splash; after a moment looks at its window and ends it the given way. Should
// that fail, the window is closed a while later so that the test ends all the same.
Seen RunSplash(const std::string& path, const std::function<void(QWidget&)>& end)
{
    Seen seen;
    QTimer::singleShot(300, [&] {
        QWidget* window = SplashWindow();
        seen.open = window != nullptr;
        if (window == nullptr)
            return;
        const QImage look = window->grab().toImage();
        seen.size = look.size();
        seen.centre = look.pixel(look.width() / 2, look.height() / 2);
        end(*window);
    });
    QTimer::singleShot(8000, [&] {
        if (QWidget* window = SplashWindow()) {
            seen.rescued = true;
            window->close();
        }
    });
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
    const Seen seen = RunSplash(path, PressKey);
    EXPECT_TRUE(seen.open);
    EXPECT_FALSE(seen.rescued);
    EXPECT_EQ(seen.size, QSize(260, 150));
    EXPECT_GE(qRed(seen.centre), 250); // red, as near as JPEG keeps it
    EXPECT_LE(qBlue(seen.centre) + qGreen(seen.centre), 8);
    EXPECT_EQ(SplashWindow(), nullptr) << "destroyed once the wait ended";
}

TEST(ShowSplash_Wait, EndsWhenTheWindowIsClosed)
{
    TempFolder folder;
    const std::string path = WritePicture(folder, "intro.jpeg", TexturedPicture({120, 80}));
    const Seen seen = RunSplash(path, [](QWidget& window) { window.close(); });
    EXPECT_TRUE(seen.open);
    EXPECT_FALSE(seen.rescued);
    EXPECT_EQ(SplashWindow(), nullptr);
}

TEST(ShowSplash_Wait, OpensEmptyWithoutItsPicture)
{
    TempFolder folder;
    const Seen seen = RunSplash(folder.Path("intro.jpeg"), PressKey);
    EXPECT_TRUE(seen.open);
    EXPECT_FALSE(seen.rescued);
    EXPECT_EQ(seen.size, QSize(320, 240));
    EXPECT_EQ(seen.centre, qRgb(0, 0, 0));
}
