// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AreaSums.h"

#include "Fixtures.h"
#include "OutlineCheck.h"
#include "OutlinePixels.h"
#include "StripTeam.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace
{

const cv::Size kArea(353, 220);

cv::Mat CannyAt(const cv::Mat& picture, int t)
{
    cv::Mat grey, mask;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    cv::Canny(grey, mask, float(t), 3.0 * float(t), 3, false);
    return mask;
}

} // namespace

// An edge mask, and the whole picture, land as the stretch draws their canvas, in every fit.
TEST(AreaSums_Mask, LandsAsTheStretchedCanvasInEveryFit)
{
    const struct Case
    {
        const char* what;
        cv::Size size;
    } cases[] = {
        {"averaged, rows summed together", {1400, 800}},
        {"averaged, rows split", {700, 90}},
        {"single pixels", {200, 300}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const cv::Mat picture = TexturedPicture(test.size, 9);
        const AreaPlacement placement = PlacementFor(picture.size(), kArea);
        AreaSums sums(picture, placement);
        for (int t : {300, 30, 0}) {
            sums.SetMask(CannyAt(picture, t));
            EXPECT_TRUE(SamePixels(sums.Fitted(), StretchedOutline(picture, t, placement))) << "at " << t;
        }
        sums.SetWhole();
        EXPECT_TRUE(SamePixels(sums.Fitted(), Stretched(picture, placement))) << "whole";
    }
}

// Shared out over threads, in strips of the area's rows as many as the area has or more,
// the sums are those of one thread.
TEST(AreaSums_Threads, SumTheVerySameAsOneThread)
{
    const struct Case
    {
        const char* what;
        cv::Size size;
        cv::Size area;
    } cases[] = {
        {"rows summed together", {1400, 800}, kArea},
        {"rows split", {700, 90}, kArea},
        {"more strips than area rows", {600, 700}, {7, 5}},
        {"one area row", {400, 90}, {200, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const cv::Mat picture = TexturedPicture(test.size, 4);
        const AreaPlacement placement = PlacementFor(picture.size(), test.area);
        ASSERT_EQ(placement.fit, AreaPlacement::Fit::Averaged);
        const cv::Mat mask = CannyAt(picture, 40);
        AreaSums one(picture, placement);
        for (int threads : {2, 3, 8}) {
            SCOPED_TRACE(testing::Message() << threads << " threads");
            StripTeam team([] { return true; }, threads);
            AreaSums shared(picture, placement);
            one.SetMask(mask);
            shared.SetMask(mask, team);
            EXPECT_EQ(shared.Current(), one.Current());
            EXPECT_TRUE(SamePixels(shared.Fitted(), one.Fitted()));
            one.SetWhole();
            shared.SetWhole(team);
            EXPECT_EQ(shared.Current(), one.Current());
        }
    }
}

// Pixels added and taken away in any order leave the sums exactly where they were.
TEST(AreaSums_Pixels, TakenAwayInAnotherOrderLeaveNoTrace)
{
    const cv::Mat picture = TexturedPicture({900, 500}, 2);
    AreaSums sums(picture, PlacementFor(picture.size(), kArea));
    sums.SetMask(CannyAt(picture, 50));
    const AreaSums::Sums before = sums.Current();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture.rows; y += 7)
        for (int x = y % 5; x < picture.cols; x += 11)
            pixels.push_back(PackPixel(x, y));
    sums.Add(pixels.data(), pixels.data() + pixels.size());
    EXPECT_NE(sums.Current(), before);
    const std::vector<std::uint32_t> reversed(pixels.rbegin(), pixels.rend());
    sums.Remove(reversed.data(), reversed.data() + reversed.size());
    EXPECT_EQ(sums.Current(), before);
}

// The sums know their own picture's pixels, not an equal copy's.
TEST(AreaSums_Picture, KnowsItsOwnPixelsOnly)
{
    const cv::Mat picture = TexturedPicture({500, 330}, 5);
    const AreaSums sums(picture, PlacementFor(picture.size(), kArea));
    EXPECT_TRUE(sums.Of(picture));
    EXPECT_FALSE(sums.Of(picture.clone()));
    EXPECT_FALSE(sums.Of(cv::Mat()));
}
