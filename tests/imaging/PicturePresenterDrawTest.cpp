// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PicturePresenter.h"

#include "AreaHost.h"
#include "Fixtures.h"
#include "PaintCounter.h"

#include <gdi.h>

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <functional>

namespace
{

// Draws pictures through PicturePresenter into a widget and compares the result with values worked
// out from the source pixels. Drawn takes one picture the whole way: a host of the wanted size,
// CopyOf, DrawToArea, then the pixels read back. ExpectEveryPixel compares these with a rule such
// as Nearest or BlockMean. Tests that draw twice, repaint or look at the frame keep their own
// host; there SurfacePixels gives the drawn pixels without the frame, and GrabbedClient the screen
// with it.
cv::Mat Drawn(const cv::Mat& picture, cv::Size client)
{
    AreaHost host(client);
    PicturePresenter presenter;
    presenter.CopyOf(&picture);
    presenter.DrawToArea(&host.Area());
    return SurfacePixels(host.Area());
}

// The mean of a block of source pixels, rounded to the nearest value.
cv::Vec3b BlockMean(const cv::Mat& picture, int x, int y, int width, int height)
{
    int sums[3] = {0, 0, 0};
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            for (int c = 0; c < 3; ++c)
                sums[c] += picture.at<cv::Vec3b>(row, column)[c];
    // Adding half the count before dividing rounds to the nearest value, halves upwards: 10 and 11
    // give (21 + 1) / 2 = 11.
    const int count = width * height;
    return cv::Vec3b(uchar((sums[0] + count / 2) / count), uchar((sums[1] + count / 2) / count),
                     uchar((sums[2] + count / 2) / count));
}

// The source pixel whose centre is nearest to the destination pixel's centre.
cv::Vec3b Nearest(const cv::Mat& picture, cv::Size client, int x, int y)
{
    // The centre x + 1/2 is doubled to stay in whole numbers. With 10 columns drawn onto 40, x = 3
    // gives 70 / 80 = 0 and x = 4 gives 90 / 80 = 1, so each column appears four times. The result
    // is always below picture.cols.
    const int column = (2 * x + 1) * picture.cols / (2 * client.width);
    const int row = (2 * y + 1) * picture.rows / (2 * client.height);
    return picture.at<cv::Vec3b>(row, column);
}

using Expected = std::function<cv::Vec3b(const cv::Mat& picture, cv::Size client, int x, int y)>;

void ExpectEveryPixel(const cv::Mat& drawn, const cv::Mat& picture, cv::Size client,
                      const Expected& expected)
{
    // A failure here leaves the function before a pixel outside the drawn picture could be read.
    ASSERT_EQ(drawn.size(), client);
    // Counts every differing pixel but describes only the first three, so that a wholly wrong
    // picture does not flood the output.
    int wrong = 0;
    for (int y = 0; y < client.height; ++y)
        for (int x = 0; x < client.width; ++x)
            if (drawn.at<cv::Vec3b>(y, x) != expected(picture, client, x, y) && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << drawn.at<cv::Vec3b>(y, x)
                              << " instead of " << expected(picture, client, x, y);
    EXPECT_EQ(wrong, 0);
}

} // namespace

TEST(PicturePresenter_DrawToArea, SameSizeIsCopiedPixelForPixel)
{
    // 41 pixels make rows that need padding to whole words; 40 do not.
    for (const cv::Size size : {cv::Size(40, 20), cv::Size(41, 23)}) {
        SCOPED_TRACE(size);
        const cv::Mat picture = TexturedPicture(size);
        EXPECT_TRUE(SamePixels(Drawn(picture, size), picture));
    }
}

TEST(PicturePresenter_DrawToArea, StretchesToFillTheWholeArea)
{
    const Expected nearest = Nearest;
    // Blending depends on the width: pixels are averaged only where the picture is wider than the
    // area, and otherwise the nearest one is taken in both directions, even when rows are dropped.
    // In the halved cases destination column 5 is the mean of source columns 10 and 11.
    const struct
    {
        const char* what;
        cv::Size picture;
        cv::Size client;
        Expected expected;
    } cases[] = {
        {"square into a wide area", {20, 20}, {40, 20}, nearest},
        {"narrower but taller: rows dropped, not blended", {30, 60}, {40, 20}, nearest},
        {"smaller both ways: pixels repeated", {10, 5}, {40, 20}, nearest},
        {"twice as wide: pairs averaged", {80, 20}, {40, 20},
         [](const cv::Mat& p, cv::Size, int x, int y) { return BlockMean(p, 2 * x, y, 2, 1); }},
        {"twice as large: squares averaged", {80, 40}, {40, 20},
         [](const cv::Mat& p, cv::Size, int x, int y) { return BlockMean(p, 2 * x, 2 * y, 2, 2); }},
        {"wider but shorter: averaged across, repeated down", {80, 10}, {40, 20},
         [](const cv::Mat& p, cv::Size, int x, int y) { return BlockMean(p, 2 * x, y / 2, 2, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const cv::Mat picture = TexturedPicture(c.picture);
        ExpectEveryPixel(Drawn(picture, c.client), picture, c.client, c.expected);
    }
}

TEST(PicturePresenter_DrawToArea, AveragesByTheShareOfEachPixelCovered)
{
    // Three pixels onto two: each destination pixel covers one and a half source pixels.
    cv::Mat picture(1, 3, CV_8UC3);
    // The values are chosen so that the thirds come out whole and rounding plays no part. The
    // first channel gives (2 x 0 + 90) / 3 = 30 on the left and (90 + 2 x 210) / 3 = 170 on the
    // right.
    picture.at<cv::Vec3b>(0, 0) = cv::Vec3b(0, 30, 255);
    picture.at<cv::Vec3b>(0, 1) = cv::Vec3b(90, 60, 255);
    picture.at<cv::Vec3b>(0, 2) = cv::Vec3b(210, 90, 0);
    const cv::Mat drawn = Drawn(picture, {2, 1});
    EXPECT_EQ(drawn.at<cv::Vec3b>(0, 0), cv::Vec3b(30, 40, 255));  // (2a + b) / 3
    EXPECT_EQ(drawn.at<cv::Vec3b>(0, 1), cv::Vec3b(170, 80, 85));  // (b + 2c) / 3
}

TEST(PicturePresenter_DrawToArea, OneChannelImageIsDrawnGrey)
{
    const cv::Mat grey = GreyTexturedPicture({40, 20});
    cv::Mat expected;
    // The expected picture repeats the grey value in all three channels, as the surface is read
    // back in colour.
    cv::merge(std::vector<cv::Mat>{grey, grey, grey}, expected);
    EXPECT_TRUE(SamePixels(Drawn(grey, {40, 20}), expected));
}

TEST(PicturePresenter_DrawToArea, FrameCoversTheOutermostPixelsOnScreen)
{
    AreaHost host({40, 20});
    const cv::Mat white(20, 40, CV_8UC3, cv::Scalar::all(255));
    PicturePresenter presenter;
    presenter.CopyOf(&white);
    presenter.DrawToArea(&host.Area());
    const cv::Mat screen = GrabbedClient(host.Area());
    const cv::Vec3b black(0, 0, 0);
    EXPECT_TRUE(AllPixels(screen.row(0), black));
    EXPECT_TRUE(AllPixels(screen.row(19), black));
    EXPECT_TRUE(AllPixels(screen.col(0), black));
    EXPECT_TRUE(AllPixels(screen.col(39), black));
    // Inside the one-pixel frame 38 x 18 pixels remain, and they must still be white.
    EXPECT_TRUE(AllPixels(screen(cv::Rect(1, 1, 38, 18)), cv::Vec3b(255, 255, 255)));
    EXPECT_TRUE(AllPixels(SurfacePixels(host.Area()), cv::Vec3b(255, 255, 255)))
        << "the frame is drawn over the pixels, not into them";
}

TEST(PicturePresenter_DrawToArea, EmptyPresenterDrawsNothingButTheAreaIsRepainted)
{
    AreaHost host({40, 20});
    const cv::Mat before = TexturedPicture({40, 20});
    PicturePresenter earlier;
    earlier.CopyOf(&before);
    earlier.DrawToArea(&host.Area());
    // Delivers the repaints left over from the first drawing, so that the counter below sees only
    // those the empty presenter causes.
    QCoreApplication::processEvents();

    PaintCounter counter;
    host.Area().installEventFilter(&counter);
    PicturePresenter empty;
    empty.DrawToArea(&host.Area());
    QCoreApplication::processEvents();
    EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), before));
    // At least one, as the number of paint events the window system sends is not fixed.
    EXPECT_GE(counter.paints, 1);
}

TEST(PicturePresenter_DrawToArea, PictureOverTheSizeLimitIsNotDrawn)
{
    AreaHost host({40, 20});
    const cv::Mat before = TexturedPicture({40, 20});
    const cv::Mat wide(4, PicturePresenter::kMaxSide, CV_8UC3, cv::Scalar(0, 0, 255));
    PicturePresenter earlier;
    earlier.CopyOf(&before);
    earlier.DrawToArea(&host.Area());

    PicturePresenter fresh;
    fresh.CopyOf(&wide);
    fresh.DrawToArea(&host.Area());
    EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), before));

    // Another texture than the one already on the surface; with the same one, drawing nothing
    // would look like drawing the held picture.
    const cv::Mat other = TexturedPicture({40, 20}, 7);
    PicturePresenter holding;
    holding.CopyOf(&other);
    holding.CopyOf(&wide);
    holding.DrawToArea(&host.Area());
    EXPECT_TRUE(SamePixels(SurfacePixels(host.Area()), other)) << "keeps what it held";
}

TEST(PicturePresenter_DrawToArea, RepaintOfTheDialogWithErasingLeavesEmptyFrames)
{
    AreaHost host({40, 20});
    QWidget& result = host.AddNestedArea({20, 10});
    const cv::Mat picture = TexturedPicture({30, 30});
    PicturePresenter presenter;
    presenter.CopyOf(&picture);
    presenter.DrawToArea(&host.Area());
    presenter.DrawToArea(&result);

    // TRUE asks for the background to be erased. The pictures are gone from the surfaces
    // afterwards, so they show again only after another DrawToArea.
    InvalidateRect(&host.Dialog(), nullptr, TRUE);
    // The repaint is carried out by the event loop, so the surfaces must not be read before this.
    QCoreApplication::processEvents();
    // The second area is nested, which shows that invalidating the dialog reaches further down
    // than its direct children.
    for (QWidget* area : {&host.Area(), &result}) {
        const cv::Vec3b background = Bgr(area->palette().color(QPalette::Window));
        EXPECT_TRUE(AllPixels(SurfacePixels(*area), background));
        const cv::Mat screen = GrabbedClient(*area);
        EXPECT_TRUE(AllPixels(screen.row(0), cv::Vec3b(0, 0, 0)));
        EXPECT_TRUE(AllPixels(screen(cv::Rect(1, 1, screen.cols - 2, screen.rows - 2)), background));
    }
}
