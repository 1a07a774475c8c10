// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <DisplayAreas.h>
#include <gdi.h>

#include "AreaHost.h"
#include "Fixtures.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A 24-bit bitmap of a picture, rows padded to whole words, top-down or bottom-up.
struct Bitmap
{
    // Zeroed, so the header fields that BitmapOf does not set stay 0.
    BITMAPINFO info{};
    std::vector<BYTE> bits;
};

// Expects three channels of 8 bits. An empty picture gives a bitmap without bits, which is what a
// DrawingWidget without an area holds.
Bitmap BitmapOf(const cv::Mat& picture, bool topDown)
{
    Bitmap bitmap;
    bitmap.info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bitmap.info.bmiHeader.biWidth = picture.cols;
    // A negative height marks the rows as top-down in a Windows bitmap header, a positive one as
    // bottom-up.
    bitmap.info.bmiHeader.biHeight = topDown ? -picture.rows : picture.rows;
    bitmap.info.bmiHeader.biPlanes = 1;
    bitmap.info.bmiHeader.biBitCount = 24;
    bitmap.info.bmiHeader.biCompression = BI_RGB;
    // Rounds the row up to a multiple of four bytes: 13 pixels take 39 bytes, and (39 + 3) with
    // its low two bits cleared is 40.
    const std::size_t stride = (std::size_t(picture.cols) * 3 + 3) & ~std::size_t(3);
    // The padding keeps this filler, so a reader that took the padding for pixels would fail the
    // comparison with the picture.
    bitmap.bits.assign(stride * std::size_t(picture.rows), 0xEE);
    for (int y = 0; y < picture.rows; ++y) {
        // Bottom-up, the picture's first row is stored last: of 7 rows, row 0 goes to row 6.
        const int row = topDown ? y : picture.rows - 1 - y;
        std::copy(picture.ptr(y), picture.ptr(y) + picture.cols * 3,
                  bitmap.bits.begin() + std::ptrdiff_t(stride * std::size_t(row)));
    }
    return bitmap;
}

// Draws the bitmap from its first pixel, unscaled, with its corner at x, y, which may lie outside
// the client area. Returns the number of lines the call reports, 0 where nothing is drawn.
int Draw(HWND window, const Bitmap& bitmap, int x, int y, int width, int height)
{
    HDC dc = GetDC(window);
    // The line count is the height without its sign, since a top-down bitmap carries a negative
    // one.
    const int lines = SetDIBitsToDevice(dc, x, y, DWORD(width), DWORD(height), 0, 0, 0,
                                        UINT(std::abs(bitmap.info.bmiHeader.biHeight)),
                                        bitmap.bits.data(), &bitmap.info, DIB_RGB_COLORS);
    ReleaseDC(window, dc);
    return lines;
}

// A widget of one colour that draws a picture onto an area from inside its paint event,
// as the help slider's repaint shows the outline.
class DrawingWidget : public QWidget
{
public:
    // The picture is copied into the bitmap, so the caller's may go away. The area is only pointed
    // to and must outlive the painting; with a null area the widget just fills itself.
    DrawingWidget(QWidget* parent, QWidget* area, const cv::Mat& picture)
        : QWidget(parent), m_area(area), m_bitmap(BitmapOf(picture, true)), m_size(picture.size())
    {
    }
    QColor colour = Qt::blue;
    int* paintCount = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Null until a test sets it, so paints before that moment are not counted.
        if (paintCount != nullptr)
            ++*paintCount;
        // Draws on the other widget while this one's paint event is running, the situation the
        // paint event test is about.
        if (m_area != nullptr)
            Draw(m_area, m_bitmap, 0, 0, m_size.width, m_size.height);
        QPainter(this).fillRect(rect(), colour);
    }

private:
    QWidget* m_area;
    Bitmap m_bitmap;
    cv::Size m_size;
};

// Global because Qt's message handler is a plain function that cannot carry state. The test that
// uses it clears it first.
QStringList g_warnings;

// Keeps warnings and anything graver, and drops debug and info messages.
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << text;
}

// What the window system shows of a window: the backing store, not a fresh rendering.
QImage OnScreen(QWidget& window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
}

} // namespace

TEST(DrawingCalls_GetClientRect, IsTheAreaInsideTheEdge)
{
    for (int edge : {0, 1, 2}) {
        SCOPED_TRACE(edge);
        AreaHost host({50, 30}, edge);
        // Starts at -1 so that the zeros expected for left and top prove that the call wrote them.
        RECT client{-1, -1, -1, -1};
        ASSERT_TRUE(GetClientRect(&host.Area(), &client));
        EXPECT_EQ(client.left, 0);
        EXPECT_EQ(client.top, 0);
        EXPECT_EQ(client.right, 50);
        EXPECT_EQ(client.bottom, 30);
        // The edge is added around the client area: 50 wide with an edge of 2 makes a widget 54
        // wide.
        EXPECT_EQ(host.Area().width(), 50 + 2 * edge);
    }
    QWidget plain;
    plain.resize(70, 40);
    RECT client;
    ASSERT_TRUE(GetClientRect(&plain, &client));
    EXPECT_EQ(client.right, 70);
    EXPECT_EQ(client.bottom, 40);
}

TEST(DrawingCalls_SetDIBitsToDevice, ReadsBottomUpAndTopDownBitmaps)
{
    // At 13 pixels a row needs a byte of padding, so a wrong row length would skew the picture.
    const cv::Mat picture = TexturedPicture({13, 7});
    for (bool topDown : {true, false}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        AreaHost host({13, 7});
        EXPECT_EQ(Draw(&host.Area(), BitmapOf(picture, topDown), 0, 0, 13, 7), 7);
        EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), picture));
    }
}

TEST(DrawingCalls_SetDIBitsToDevice, ClipsToTheClientArea)
{
    AreaHost host({20, 10});
    const cv::Vec3b background = Bgr(host.Area().palette().color(QPalette::Window));
    const cv::Mat picture = TexturedPicture({8, 8});
    // The bitmap covers columns 16 to 23 and rows -4 to 3 of an area of 20 x 10. Only 4 x 4 pixels
    // are left at 16, 0, and they come from the picture's row 4 on.
    Draw(&host.Area(), BitmapOf(picture, true), 16, -4, 8, 8);
    const cv::Mat drawn = SurfacePixels(host.Area());
    EXPECT_TRUE(SamePixels(drawn(cv::Rect(16, 0, 4, 4)), picture(cv::Rect(0, 4, 4, 4))));
    // Together these two rectangles are all of the area outside the drawn corner.
    EXPECT_TRUE(AllPixels(drawn(cv::Rect(0, 0, 16, 10)), background));
    EXPECT_TRUE(AllPixels(drawn(cv::Rect(16, 4, 4, 6)), background));
}

TEST(DrawingCalls_OtherWindows, DrawingThereDoesNothing)
{
    QWidget plain;
    plain.resize(20, 20);
    plain.show();
    const Bitmap bitmap = BitmapOf(TexturedPicture({20, 20}), true);
    EXPECT_EQ(Draw(&plain, bitmap, 0, 0, 20, 20), 0);
    EXPECT_EQ(Draw(nullptr, bitmap, 0, 0, 20, 20), 0);
    HDC dc = GetDC(&plain);
    // The call returns the mode it replaces: first the default, then the HALFTONE just set. The
    // mode is thus kept even for a window that cannot be drawn on.
    EXPECT_EQ(SetStretchBltMode(dc, HALFTONE), BLACKONWHITE);
    EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), HALFTONE);
    EXPECT_EQ(StretchDIBits(dc, 0, 0, 10, 10, 0, 0, 20, 20, bitmap.bits.data(), &bitmap.info,
                            DIB_RGB_COLORS, SRCCOPY),
              0);
    ReleaseDC(&plain, dc);
}

TEST(DrawingCalls_InvalidateRect, WithEraseBlanksOnlyTheAreasOfThatWindow)
{
    AreaHost dialog({20, 10});
    QWidget& nested = dialog.AddNestedArea({10, 10});
    AreaHost other({20, 10});
    const cv::Mat picture = TexturedPicture({20, 10});
    for (QWidget* area : {&dialog.Area(), &nested, &other.Area()})
        Draw(area, BitmapOf(picture, true), 0, 0, 20, 10);

    // This comes before the dialog is invalidated, while the area still holds the picture to be
    // kept.
    InvalidateRect(&dialog.Area(), nullptr, TRUE);
    EXPECT_TRUE(SamePixels(SurfacePixels(dialog.Area()), picture))
        << "an area's own repaint keeps its pixels";
    InvalidateRect(&dialog.Dialog(), nullptr, TRUE);
    const cv::Vec3b background = Bgr(dialog.Dialog().palette().color(QPalette::Window));
    EXPECT_TRUE(AllPixels(SurfacePixels(dialog.Area()), background));
    EXPECT_TRUE(AllPixels(SurfacePixels(nested), background));
    EXPECT_TRUE(SamePixels(SurfacePixels(other.Area()), picture));
}

TEST(DrawingCalls_Drawing, IsOnScreenAtOnce)
{
    AreaHost host({20, 10});
    // Gets the first painting of the dialog done, so that the pixel checked below can only come
    // from the Draw call. No events are processed between that call and the look at the screen.
    QCoreApplication::processEvents();
    const cv::Mat picture = TexturedPicture({20, 10});
    Draw(&host.Area(), BitmapOf(picture, true), 0, 0, 20, 10);
    const QImage screen = OnScreen(host.Dialog());
    // ClientRect is relative to the area; adding the area's position gives the dialog's
    // coordinates, which the grabbed window uses.
    const QRect client = DisplayAreas::ClientRect(&host.Area()).translated(host.Area().pos());
    // OpenCV takes the row first, so this is x 10, y 5. Its channels are blue, green, red, hence
    // the reversed order in qRgb.
    const cv::Vec3b inside = picture.at<cv::Vec3b>(5, 10);
    EXPECT_EQ(screen.pixel(client.left() + 10, client.top() + 5),
              qRgb(inside[2], inside[1], inside[0]));
}

TEST(DrawingCalls_Drawing, InsideAnotherPaintEventIsShownWhenThatPaintEnds)
{
    g_warnings.clear();
    // Installed before the host exists, so warnings from every step are caught, and put back
    // before the checks.
    const QtMessageHandler previous = qInstallMessageHandler(CollectWarnings);
    AreaHost host({20, 10});
    const cv::Mat picture = TexturedPicture({20, 10});
    // The dialog is its parent and deletes it.
    auto* slider = new DrawingWidget(&host.Dialog(), &host.Area(), picture);
    slider->setGeometry(40, 30, 10, 10);
    slider->show();
    QCoreApplication::processEvents();
    // Showing the slider has already drawn the picture once. Blanking removes it, so the pixel
    // found later must come from the repaint below.
    DisplayAreas::Blank(&host.Area());
    slider->repaint();
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);

    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join("\n").toStdString();
    const QImage screen = OnScreen(host.Dialog());
    const QRect client = DisplayAreas::ClientRect(&host.Area()).translated(host.Area().pos());
    const cv::Vec3b inside = picture.at<cv::Vec3b>(5, 10);
    EXPECT_EQ(screen.pixel(client.left() + 10, client.top() + 5),
              qRgb(inside[2], inside[1], inside[0]));
}

TEST(DrawingCalls_UpdateWindow, PutsAllPendingPaintingOnScreenBeforeReturning)
{
    AreaHost host({20, 10});
    auto* label = new DrawingWidget(&host.Dialog(), nullptr, cv::Mat());
    label->setGeometry(40, 30, 10, 10);
    label->show();
    QCoreApplication::processEvents();
    const cv::Mat picture(10, 20, CV_8UC3, cv::Scalar(0, 0, 255));
    Draw(&host.Area(), BitmapOf(picture, true), 0, 0, 20, 10);

    // The colour change and update() only queue a paint. With no event processing before the grab,
    // UpdateWindow alone has to bring the green label and the blanked area to the screen.
    label->colour = Qt::green;
    label->update();
    InvalidateRect(&host.Dialog(), nullptr, TRUE);
    UpdateWindow(&host.Dialog());

    const QImage screen = OnScreen(host.Dialog());
    EXPECT_EQ(screen.pixel(45, 35), QColor(Qt::green).rgb());
    const QRect client = DisplayAreas::ClientRect(&host.Area()).translated(host.Area().pos());
    EXPECT_EQ(screen.pixel(client.center()), host.Dialog().palette().color(QPalette::Window).rgb());
    EXPECT_EQ(screen.pixel(client.topLeft()), qRgb(0, 0, 0)) << "the frame";
}

TEST(DrawingCalls_UpdateWindow, PaintsNothingThatIsNotPending)
{
    AreaHost host({20, 10});
    auto* slider = new DrawingWidget(&host.Dialog(), nullptr, cv::Mat());
    slider->setGeometry(40, 30, 10, 10);
    slider->show();
    QCoreApplication::processEvents();
    int paints = 0;
    // Set after the first showing has been painted, so the count starts with the first
    // UpdateWindow.
    slider->paintCount = &paints;
    UpdateWindow(&host.Dialog());
    EXPECT_EQ(paints, 0) << "each paint of the help slider shows the outline again";
    slider->update();
    UpdateWindow(&host.Dialog());
    EXPECT_EQ(paints, 1);
}

TEST(DisplaySurface_Resize, KeepsThePixelsAndBlanksTheNewParts)
{
    AreaHost host({20, 10});
    const cv::Mat picture = TexturedPicture({20, 10});
    Draw(&host.Area(), BitmapOf(picture, true), 0, 0, 20, 10);
    // The edge keeps its width, so the client area grows by the same amount, from 20 x 10 to 26 x
    // 14.
    host.Area().resize(host.Area().width() + 6, host.Area().height() + 4);
    const cv::Mat drawn = SurfacePixels(host.Area());
    ASSERT_EQ(drawn.size(), cv::Size(26, 14));
    EXPECT_TRUE(SamePixels(drawn(cv::Rect(0, 0, 20, 10)), picture));
    const cv::Vec3b background = Bgr(host.Area().palette().color(QPalette::Window));
    // The new part is L-shaped: a strip 6 wide over the full height of 14, and one of 20 x 4 below
    // the old pixels.
    EXPECT_TRUE(AllPixels(drawn(cv::Rect(20, 0, 6, 14)), background));
    EXPECT_TRUE(AllPixels(drawn(cv::Rect(0, 10, 20, 4)), background));
}

TEST(DisplaySurface_Look, SunkenEdgeOutsideTheClientArea)
{
    AreaHost host({20, 10}, 2);
    const QImage look = host.Area().grab().toImage();
    const QPalette& colours = host.Area().palette();
    // With an edge of 2 the widget is 24 x 14. Points 0, 0 and 1, 1 are the outer and inner line
    // at the top left, 23, 13 and 22, 12 those at the bottom right.
    EXPECT_EQ(look.pixel(0, 0), colours.color(QPalette::Dark).rgb());
    EXPECT_EQ(look.pixel(1, 1), colours.color(QPalette::Shadow).rgb());
    EXPECT_EQ(look.pixel(23, 13), colours.color(QPalette::Light).rgb());
    EXPECT_EQ(look.pixel(22, 12), colours.color(QPalette::Midlight).rgb());
    EXPECT_EQ(look.pixel(2, 2), qRgb(0, 0, 0)) << "the frame starts the client area";
}
