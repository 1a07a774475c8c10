// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Run with QT_SCALE_FACTOR=2: display areas on a screen of twice the pixels.

#include "PicturePresenter.h"

#include "AreaHost.h"
#include "Fixtures.h"

#include <gdi.h>

#include <QImage>
#include <QPalette>
#include <QPixmap>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace
{

// Must match the QT_SCALE_FACTOR the test runs under, which the first test asserts. The device
// sizes below follow from it: a client area of 60 x 40 becomes 120 x 80.
constexpr double kScale = 2.0;
// The frame's one-pixel ring, in device pixels.
constexpr int kRing = 2;
const cv::Size kClient(60, 40);
const cv::Size kDeviceClient(120, 80);

// Right and bottom serve as width and height because a client rectangle starts at 0, 0. The tests
// expect device pixels from it.
cv::Size ClientOf(QWidget& area)
{
    RECT client;
    GetClientRect(&area, &client);
    return {int(client.right), int(client.bottom)};
}

// The client area as the screen shows it, device pixels, inside the frame's ring.
cv::Mat ShownInsideTheFrame(QWidget& area)
{
    const QImage look = area.grab().toImage().convertToFormat(QImage::Format_RGB888);
    const QRect client = DisplayAreas::ClientRect(&area);
    // ClientRect counts in logical units, so it is scaled before the ring is taken off each side:
    // 120 x 80 leaves 116 x 76.
    const QRect inside(int(client.x() * kScale) + kRing, int(client.y() * kScale) + kRing,
                       int(client.width() * kScale) - 2 * kRing, int(client.height() * kScale) - 2 * kRing);
    const QImage cut = look.copy(inside);
    // This Mat only borrows the memory of the cut image. The row length is passed because QImage
    // pads rows to four bytes, and cvtColor then writes to a Mat of its own, so the result
    // outlives the image.
    cv::Mat rgb(cut.height(), cut.width(), CV_8UC3, const_cast<uchar*>(cut.constBits()), std::size_t(cut.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

} // namespace

TEST(DisplayArea_Scaled, APictureOfTheDevicePixelsIsCopiedPixelForPixel)
{
    AreaHost host(kClient);
    ASSERT_EQ(host.Area().devicePixelRatioF(), kScale) << "runs under QT_SCALE_FACTOR=2";
    ASSERT_EQ(ClientOf(host.Area()), kDeviceClient);

    const cv::Mat picture = TexturedPicture(kDeviceClient);
    PicturePresenter presenter;
    presenter.CopyOf(&picture);
    presenter.DrawToArea(&host.Area());
    // The surface is compared whole, without the frame. What the widget shows has the frame over
    // it, so the next check leaves out the ring on both sides.
    EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), picture));
    const cv::Rect inside(kRing, kRing, picture.cols - 2 * kRing, picture.rows - 2 * kRing);
    EXPECT_TRUE(SamePixels(ShownInsideTheFrame(host.Area()), picture(inside)));
}

TEST(DisplayArea_Scaled, TheStretchTargetsTheDevicePixels)
{
    const struct
    {
        const char* what;
        cv::Size picture;
        int interpolation;
    } cases[] = {
        {"enlarged: each pixel a block of device pixels", {30, 20}, cv::INTER_NEAREST},
        {"reduced: averaged down to the device pixels, not below", {240, 160}, cv::INTER_AREA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AreaHost host(kClient);
        // Flat blocks of two by two keep the averaging's rounding out of the comparison.
        cv::Mat picture;
        // The texture is made at half size and doubled. For the reduced case 120 x 80 becomes 240
        // x 160, so each device pixel averages four equal pixels and comes out exact.
        cv::resize(TexturedPicture({c.picture.width / 2, c.picture.height / 2}), picture, c.picture, 0, 0,
                   cv::INTER_NEAREST);
        PicturePresenter presenter;
        presenter.CopyOf(&picture);
        presenter.DrawToArea(&host.Area());
        cv::Mat expected;
        cv::resize(picture, expected, kDeviceClient, 0, 0, c.interpolation);
        EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), expected));
    }
}

TEST(DisplayArea_Scaled, ErasingTheDialogBlanksEveryDevicePixel)
{
    AreaHost host(kClient);
    const cv::Mat picture = TexturedPicture(kDeviceClient);
    PicturePresenter presenter;
    presenter.CopyOf(&picture);
    presenter.DrawToArea(&host.Area());
    // No events are processed after this call, so the surface must already be blank when it is
    // read.
    InvalidateRect(&host.Dialog(), nullptr, TRUE);
    const cv::Mat pixels = SurfacePixels(host.Area());
    ASSERT_EQ(pixels.size(), kDeviceClient);
    EXPECT_TRUE(AllPixels(pixels, Bgr(host.Area().palette().color(QPalette::Window))));
}
