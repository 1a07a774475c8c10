// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlanSpacing.h"

#include "AreaSums.h"
#include "Fixtures.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace
{
// Checks how checkpoint spacing follows the size of the area a picture is drawn in, first on the
// spacing values alone, then on whole plans. The second test makes two plans of one picture,
// differing only in the spacing asked for, compares the bytes their checkpoints hold, and walks
// the spaced plan through thresholds against sums built afresh from a Canny mask.
AreaPlacement Averaged(int width, int height)
{
    AreaPlacement placement;
    placement.width = width;
    placement.height = height;
    placement.fit = AreaPlacement::Fit::Averaged;
    return placement;
}

std::size_t CheckpointBytes(const RevealPlan& plan)
{
    std::size_t bytes = 0;
    // Counts only the elements of the sums, not the vector's or the checkpoint's own overhead;
    // sizeof does not evaluate sums[0], so empty sums add 0.
    for (const RevealPlan::Checkpoint& checkpoint : plan.checkpoints)
        bytes += checkpoint.sums.size() * sizeof(checkpoint.sums[0]);
    return bytes;
}
} // namespace

TEST(PlanSpacing_SpacingFor, TheDialogsAreaKeepsThePlansOwnAndABoardsHoldsFewer)
{
    const CheckpointSpacing own;
    for (const AreaPlacement& dialog : {Averaged(409, 234), Averaged(353, 220), Averaged(96, 26)}) {
        const CheckpointSpacing spacing = SpacingFor(dialog);
        EXPECT_EQ(spacing.pixels, own.pixels);
        EXPECT_EQ(spacing.most, own.most);
        EXPECT_EQ(spacing.mostDense, own.mostDense);
    }
    const CheckpointSpacing board = SpacingFor(Averaged(977, 565));
    EXPECT_LT(board.most, own.most);
    EXPECT_GE(board.most, 6u);
    EXPECT_EQ(board.mostDense, own.mostDense) << "the dense levels keep theirs";
    EXPECT_LE(SpacingFor(Averaged(3000, 2000)).most, board.most);
}

// A picture of many outline pixels in a large area: the plan holds less in its
// checkpoints than at the plan's own spacing, and every step is still the direct way's.
TEST(PlanSpacing_SpacingFor, ABoardsPlanHoldsLessAndStillLandsAsTheDirectWay)
{
    cv::Mat picture(1800, 3000, CV_8UC3);
    // The fixed seed gives the same noise at every run, so the comparison of sizes is repeatable.
    cv::RNG(7).fill(picture, cv::RNG::NORMAL, 128, 50);
    cv::GaussianBlur(picture, picture, {0, 0}, 1.2);
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    const AreaPlacement board = Averaged(2000, 1000);
    const auto goOn = [] { return true; };
    const std::unique_ptr<RevealPlan> spaced = MakeRevealPlan(picture, grey, board, goOn, SpacingFor(board));
    const std::unique_ptr<RevealPlan> own = MakeRevealPlan(picture, grey, board, goOn);
    ASSERT_TRUE(spaced && own);
    EXPECT_LT(CheckpointBytes(*spaced), CheckpointBytes(*own));
    AreaSums sums(picture, board);
    int current = -1;
    // The sums and current carry over between steps, so the order matters: it jumps both down and
    // up, and reaches 0 from 300 and again from 200.
    for (int t : {300, 0, 150, 20, 1, 200, 0}) {
        SCOPED_TRACE(t);
        ShowPlanned(*spaced, sums, current, t);
        cv::Mat mask;
        cv::Canny(grey, mask, float(t), 3.0 * float(t), 3, false);
        AreaSums direct(picture, board);
        direct.SetMask(mask);
        // The largest difference in any channel must be 0, so not even a rounding step is let
        // through.
        EXPECT_EQ(cv::norm(sums.Fitted(), direct.Fitted(), cv::NORM_INF), 0);
    }
}
