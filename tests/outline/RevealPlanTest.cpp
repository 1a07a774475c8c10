// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RevealPlan.h"

#include "AreaSums.h"
#include "Fixtures.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <limits>
#include <random>
#include <vector>

namespace
{

AreaPlacement Averaged(int width, int height)
{
    AreaPlacement placement;
    placement.width = width;
    placement.height = height;
    placement.fit = AreaPlacement::Fit::Averaged;
    return placement;
}

// The area's pixels the direct way: the edges of Canny at t, summed whole.
cv::Mat DirectFitted(const cv::Mat& picture, const cv::Mat& grey, const AreaPlacement& placement, int t)
{
    cv::Mat mask;
    cv::Canny(grey, mask, float(t), 3.0 * float(t), 3, false);
    AreaSums sums(picture, placement);
    sums.SetMask(mask);
    return sums.Fitted().clone();
}

bool Same(const cv::Mat& a, const cv::Mat& b)
{
    return a.size() == b.size() && cv::norm(a, b, cv::NORM_INF) == 0;
}

} // namespace

// Checkpoints a few hundred pixels apart, so that small pictures have many: every
// threshold reached from scratch (from the nearest checkpoint), down and up one level at
// a time, and in random jumps, lands exactly as the direct way.
TEST(RevealPlan_Checkpoints, EveryThresholdLandsAsTheDirectWay)
{
    cv::Mat noise(90, 260, CV_8UC3);
    cv::RNG(3).fill(noise, cv::RNG::NORMAL, 128, 40);
    const struct
    {
        const char* what;
        cv::Mat picture;
        AreaPlacement placement;
        CheckpointSpacing spacing;
    } cases[] = {
        {"textured, reduced both ways", TexturedPicture({350, 150}, 5), Averaged(177, 75), {100, 1000, 64}},
        {"textured, reduced in width only",
         TexturedPicture({300, 60}, 9),
         Averaged(177, 110),
         {60, 1000, 64}},
        {"noise, dense levels", noise, Averaged(101, 49), {200, 1000, 8}},
        {"spacing capped by the most checkpoints",
         TexturedPicture({250, 130}, 2),
         Averaged(177, 75),
         {1, 7, 64}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cv::Mat grey;
        cv::cvtColor(c.picture, grey, cv::COLOR_BGR2GRAY);
        const std::unique_ptr<RevealPlan> plan = MakeRevealPlan(
            c.picture, grey, c.placement, [] { return true; }, c.spacing);
        ASSERT_NE(plan, nullptr);
        ASSERT_GE(plan->checkpoints.size(), 4u) << "the test must reach checkpoints";
        EXPECT_LE(plan->checkpoints.size(), std::size_t(c.spacing.most) + c.spacing.mostDense + 1);
        EXPECT_EQ(plan->checkpoints.back().threshold, 0) << "the slider's bottom has its checkpoint";
        AreaSums whole(c.picture, c.placement);
        whole.SetWhole();
        EXPECT_TRUE(Same(plan->whole, whole.Fitted())) << "the whole picture, as GO shows it";
        std::vector<cv::Mat> expected;
        for (int t = 0; t <= kTopLevel; ++t)
            expected.push_back(DirectFitted(c.picture, grey, c.placement, t));

        for (int t = 0; t <= kTopLevel; ++t) {
            AreaSums fresh(c.picture, c.placement);
            int current = -1;
            StepTo(*plan, fresh, current, t);
            ASSERT_TRUE(Same(fresh.Fitted(), expected[std::size_t(t)])) << "from scratch to " << t;
        }
        AreaSums sums(c.picture, c.placement);
        int current = -1;
        std::vector<int> steps;
        for (int t = kTopLevel; t >= 0; --t)
            steps.push_back(t);
        for (int t = 1; t <= kTopLevel; ++t)
            steps.push_back(t);
        std::mt19937 random(17);
        for (int jump = 0; jump < 100; ++jump)
            steps.push_back(int(random() % (kTopLevel + 1)));
        for (int t : steps) {
            StepTo(*plan, sums, current, t);
            ASSERT_EQ(current, t);
            ASSERT_TRUE(Same(sums.Fitted(), expected[std::size_t(t)])) << "stepping to " << t;
        }
    }
}

// Checkpoints fall where the spacing says: their thresholds fall, each after about the
// spacing's pixels, and each holds the sums of exactly the pixels at or above it.
TEST(RevealPlan_Checkpoints, HoldTheSumsOfThePixelsAtOrAboveThem)
{
    const cv::Mat picture = TexturedPicture({640, 280}, 4);
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    const AreaPlacement placement = Averaged(353, 151);
    // Bytes without bound: this is the spacing's own placement.
    const CheckpointSpacing spacing{500, 1000, 0, std::numeric_limits<std::size_t>::max()};
    const std::unique_ptr<RevealPlan> plan = MakeRevealPlan(
        picture, grey, placement, [] { return true; }, spacing);
    ASSERT_NE(plan, nullptr);
    ASSERT_GE(plan->checkpoints.size(), 4u);
    int previous = kTopLevel + 1;
    std::uint32_t reachedBefore = 0;
    for (const RevealPlan::Checkpoint& checkpoint : plan->checkpoints) {
        SCOPED_TRACE(checkpoint.threshold);
        EXPECT_LT(checkpoint.threshold, previous);
        const std::uint32_t reached = plan->reach[std::size_t(checkpoint.threshold)];
        // The bottom one, at threshold 0, closes whatever is left below the others.
        const bool bottom = &checkpoint == &plan->checkpoints.back();
        EXPECT_EQ(bottom, checkpoint.threshold == 0);
        if (!bottom) {
            EXPECT_GE(reached - reachedBefore, spacing.pixels);
        }
        // Short of the spacing one level up: the checkpoint comes as soon as it can.
        EXPECT_LT(plan->reach[std::size_t(checkpoint.threshold) + 1] - reachedBefore, spacing.pixels);
        AreaSums sums(picture, placement);
        sums.Add(plan->order.data(), plan->order.data() + reached);
        EXPECT_TRUE(sums.Current() == checkpoint.sums);
        previous = checkpoint.threshold;
        reachedBefore = reached;
    }
}

// A larger area's sums weigh more: its checkpoints, spaced further apart, keep within the
// bytes given, two at least, and every threshold still lands as the direct way.
TEST(RevealPlan_Checkpoints, KeepWithinTheirBytesForAnyArea)
{
    const cv::Mat picture = TexturedPicture({420, 300}, 6);
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    for (const cv::Size area : {cv::Size(60, 40), cv::Size(300, 200)}) {
        SCOPED_TRACE(testing::Message() << area.width << " x " << area.height);
        const AreaPlacement placement = Averaged(area.width, area.height);
        const std::size_t sumsBytes = (3 * std::size_t(area.area()) + 3) * sizeof(std::uint64_t);
        const CheckpointSpacing unbounded{100, 1000, 64, std::size_t(1) << 40};
        const CheckpointSpacing bounded{100, 1000, 64, 5 * sumsBytes};
        const auto plan = MakeRevealPlan(
            picture, grey, placement, [] { return true; }, unbounded);
        const auto kept = MakeRevealPlan(
            picture, grey, placement, [] { return true; }, bounded);
        ASSERT_NE(plan, nullptr);
        ASSERT_NE(kept, nullptr);
        ASSERT_GT(plan->checkpoints.size(), 5u) << "the bound must bite";
        EXPECT_LE(kept->checkpoints.size(), 5u);
        EXPECT_GE(kept->checkpoints.size(), 2u);
        EXPECT_EQ(kept->checkpoints.back().threshold, 0);
        const auto tiny = MakeRevealPlan(
            picture, grey, placement, [] { return true; }, CheckpointSpacing{100, 1000, 64, 1});
        ASSERT_NE(tiny, nullptr);
        EXPECT_LE(tiny->checkpoints.size(), 2u) << "two at least, even past the bytes";
        AreaSums sums(picture, placement);
        int current = -1;
        for (int t : {300, 0, 150, 20, 299, 1, 77}) {
            StepTo(*kept, sums, current, t);
            EXPECT_TRUE(Same(sums.Fitted(), DirectFitted(picture, grey, placement, t))) << "at " << t;
        }
    }
}
