// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContourRenderer.h"

#include "Fixtures.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

namespace
{

// Stands an empty matrix in for a null canvas, so a missing one fails a comparison instead of
// being dereferenced. The static keeps the returned reference valid after the call. Otherwise the
// reference is to the renderer's own canvas, not a copy.
const cv::Mat& Canvas(const ContourRenderer& renderer)
{
    static const cv::Mat none;
    return renderer.Canvas() != nullptr ? *renderer.Canvas() : none;
}

int OutlinePixels(const cv::Mat& canvas)
{
    cv::Mat channels;
    // The reshape lays out one pixel per row with its channels as columns, and the row maximum is
    // nonzero if any channel is. A pixel (0, 0, 7) becomes 7 and counts once, not per channel. An
    // edge pixel that is black in the picture is not counted.
    cv::reduce(canvas.reshape(1, int(canvas.total())), channels, 1, cv::REDUCE_MAX);
    return cv::countNonZero(channels);
}

bool HasColouredPixel(const cv::Mat& canvas)
{
    // A pixel is grey when its three channels are equal. An all-black canvas therefore has no
    // coloured pixel either.
    for (auto pixel = canvas.begin<cv::Vec3b>(); pixel != canvas.end<cv::Vec3b>(); ++pixel)
        if ((*pixel)[0] != (*pixel)[1] || (*pixel)[1] != (*pixel)[2])
            return true;
    return false;
}

} // namespace

TEST(ContourRenderer_Outline, MatchesCannyInThePicturesOwnColoursAtEveryThreshold)
{
    TempFolder folder;
    const cv::Mat picture = TexturedPicture({96, 64});
    const std::string path = WritePicture(folder, "foto.png", picture);
    ContourRenderer renderer;
    ASSERT_TRUE(renderer.LoadPicture(path));
    // Negative until the first threshold is done, which has no earlier count to compare with. The
    // thresholds must stay in ascending order for the comparison below to hold.
    int previous = -1;
    for (int threshold : {0, 1, 40, 100, 150, 299, 300}) {
        SCOPED_TRACE(threshold);
        renderer.Render(threshold);
        ASSERT_TRUE(SamePixels(Canvas(renderer), ExpectedOutline(picture, threshold)));
        const int pixels = OutlinePixels(Canvas(renderer));
        EXPECT_GT(pixels, 0);
        if (previous >= 0) {
            EXPECT_LE(pixels, previous) << "a higher threshold reveals less";
        }
        previous = pixels;
    }
    // Back from 300 to 0, where the outline has the most pixels to find a colour in.
    renderer.Render(0);
    EXPECT_TRUE(HasColouredPixel(Canvas(renderer))) << "the outline is in colour, not grey";
    // PNG is lossless, so the loaded picture must equal the written one exactly, and still does
    // after all the rendering.
    EXPECT_TRUE(SamePixels(*renderer.Picture(), picture));
}

// Canny needs a gradient strictly above its threshold, so even threshold 0 marks nothing on a flat
// picture. The single pixel is white, so it would be counted if it were drawn.
TEST(ContourRenderer_Outline, IsBlackWherePictureHasNoGradient)
{
    TempFolder folder;
    const struct
    {
        const char* what;
        cv::Mat picture;
    } cases[] = {
        {"one colour", cv::Mat(48, 64, CV_8UC3, cv::Scalar(30, 140, 220))},
        {"one pixel", cv::Mat(1, 1, CV_8UC3, cv::Scalar(255, 255, 255))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContourRenderer renderer;
        ASSERT_TRUE(renderer.LoadPicture(WritePicture(folder, "piatto.png", c.picture)));
        for (int threshold : {0, 300}) {
            renderer.Render(threshold);
            // Checks that a canvas of full size exists, so that the zero count below speaks of a
            // black canvas and not of a missing one.
            ASSERT_EQ(Canvas(renderer).size(), c.picture.size());
            EXPECT_EQ(OutlinePixels(Canvas(renderer)), 0) << "threshold " << threshold;
        }
    }
}

TEST(ContourRenderer_Outline, OfGreyFileIsGrey)
{
    TempFolder folder;
    const cv::Mat grey = GreyTexturedPicture({80, 60});
    ContourRenderer renderer;
    ASSERT_TRUE(renderer.LoadPicture(WritePicture(folder, "grigio.png", grey)));
    // The file has one channel, but the loaded picture must have three, which the expected outline
    // matches by repeating the grey in each.
    ASSERT_EQ(renderer.Picture()->type(), CV_8UC3);
    renderer.Render(20);
    cv::Mat threeChannels;
    cv::merge(std::vector<cv::Mat>{grey, grey, grey}, threeChannels);
    EXPECT_TRUE(SamePixels(Canvas(renderer), ExpectedOutline(threeChannels, 20)));
    // Without this, a black canvas would pass the colour check below.
    EXPECT_GT(OutlinePixels(Canvas(renderer)), 0);
    EXPECT_FALSE(HasColouredPixel(Canvas(renderer)));
}

TEST(ContourRenderer_Render, DependsOnlyOnPictureAndThreshold)
{
    TempFolder folder;
    const std::string first = WritePicture(folder, "primo.png", TexturedPicture({64, 48}, 1));
    const std::string second = WritePicture(folder, "secondo.png", TexturedPicture({50, 70}, 2));
    ContourRenderer fresh;
    ASSERT_TRUE(fresh.LoadPicture(first));
    fresh.Render(120);
    // Cloned so that the expected pixels stay independent of the renderer's own buffer.
    const cv::Mat expected = Canvas(fresh).clone();

    ContourRenderer used;
    // Gives the second renderer a past: a picture of another shape (50 by 70 against 64 by 48),
    // then both extreme thresholds on the first one. Anything left over from these would show in
    // the final canvas at 120.
    used.LoadPicture(second);
    used.Render(0);
    ASSERT_TRUE(used.LoadPicture(first));
    used.Render(0);
    used.Render(300);
    used.Render(120);
    EXPECT_TRUE(SamePixels(Canvas(used), expected));
}

TEST(ContourRenderer_LoadPicture, ReadsTheFileAnewEachTime)
{
    TempFolder folder;
    const cv::Mat before = TexturedPicture({64, 48}, 3);
    const cv::Mat after = TexturedPicture({40, 90}, 4);
    const std::string path = WritePicture(folder, "domanda.png", before);
    ContourRenderer renderer;
    ASSERT_TRUE(renderer.LoadPicture(path));
    renderer.Render(50);
    // Same path, but other content and another size, so a picture or canvas remembered by path
    // would fail the checks that follow.
    WritePicture(folder, "domanda.png", after);
    ASSERT_TRUE(renderer.LoadPicture(path));
    renderer.Render(50);
    EXPECT_EQ(Canvas(renderer).size(), after.size());
    EXPECT_TRUE(SamePixels(Canvas(renderer), ExpectedOutline(after, 50)));
    EXPECT_TRUE(SamePixels(*renderer.Picture(), after));
}

TEST(ContourRenderer_LoadPicture, FailureReleasesThePreviousPair)
{
    TempFolder folder;
    ContourRenderer renderer;
    ASSERT_TRUE(renderer.LoadPicture(WritePicture(folder, "foto.png", TexturedPicture({32, 32}))));
    renderer.Render(100);
    EXPECT_FALSE(renderer.LoadPicture(folder.Path("manca.png")));
    EXPECT_EQ(renderer.Picture(), nullptr);
    EXPECT_EQ(renderer.Canvas(), nullptr);
    // Rendering after a failed load must be harmless and must not bring the old canvas back.
    renderer.Render(100);
    EXPECT_EQ(renderer.Canvas(), nullptr) << "no canvas without a picture";
}

TEST(ContourRenderer_Release, EmptiesAndMayBeRepeated)
{
    TempFolder folder;
    ContourRenderer renderer;
    // Release and Render both come before any load here, so they have to cope with a renderer that
    // has never held a picture.
    renderer.Release();
    renderer.Render(0);
    EXPECT_EQ(renderer.Picture(), nullptr);
    ASSERT_TRUE(renderer.LoadPicture(WritePicture(folder, "foto.png", TexturedPicture({32, 32}))));
    renderer.Release();
    renderer.Release();
    EXPECT_EQ(renderer.Picture(), nullptr);
    EXPECT_EQ(renderer.Canvas(), nullptr);
}

TEST(ContourRenderer_LoadPicture, UnreadableFilesLeaveItEmpty)
{
    TempFolder folder;
    const std::string good = WritePicture(folder, "buona.png", TexturedPicture({32, 32}));
    for (const BadFile& bad : MakeBadFiles(folder)) {
        SCOPED_TRACE(bad.what);
        ContourRenderer renderer;
        // The good picture goes in first, so the null picture afterwards proves that the failed
        // load cleared it, not that it was never set. A new renderer per bad file keeps the cases
        // apart.
        ASSERT_TRUE(renderer.LoadPicture(good));
        EXPECT_FALSE(renderer.LoadPicture(bad.path));
        EXPECT_EQ(renderer.Picture(), nullptr);
        EXPECT_EQ(renderer.Canvas(), nullptr);
    }
}
