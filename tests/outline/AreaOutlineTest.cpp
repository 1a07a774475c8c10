// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AreaOutline.h"

#include "AreaSums.h"
#include "Fixtures.h"
#include "OutlineCheck.h"
#include "PlanWorker.h"
#include "PreparedPicture.h"
#include "RevealPlan.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

const cv::Size kArea(353, 220);

struct Fitted
{
    const char* what;
    cv::Size size;
};

const Fitted kFits[] = {
    {"averaged: wider than the area", {500, 330}},
    {"single pixels: narrower and higher", {200, 300}},
    {"unscaled: the area's own size", kArea},
};

const int kSteps[] = {300, 299, 150, 20, 0, 0, 300, 5};

} // namespace

// Step after step, with the plan or the direct way or the one after the other, the area
// gets exactly the stretched outline of Canny at each threshold.
TEST(AreaOutline_Steps, LandAsTheStretchedOutlineEitherWay)
{
    PlanWorker worker;
    for (const Fitted& fit : kFits) {
        SCOPED_TRACE(fit.what);
        const cv::Mat picture = TexturedPicture(fit.size, 3);
        PreparedPicture prepared = Decoded(picture);
        const AreaPlacement placement = PlacementFor(picture.size(), kArea);
        AreaOutline outline;
        for (const bool planned : {false, true}) {
            if (planned)
                prepared.plan =
                    MakeRevealPlan(prepared.picture, prepared.grey, placement, [] { return true; });
            for (int t : kSteps)
                ASSERT_TRUE(SamePixels(outline.At(prepared, placement, t, worker),
                                       StretchedOutline(picture, t, placement)))
                    << (planned ? "planned" : "direct") << " at " << t;
        }
        // The plan dropped, as when the next question is prepared: the direct way again.
        prepared.plan.reset();
        outline.Trim();
        for (int t : {5, 77})
            ASSERT_TRUE(SamePixels(outline.At(prepared, placement, t, worker),
                                   StretchedOutline(picture, t, placement)))
                << "direct again at " << t;
    }
}

// Another picture of the same size in the same placement is never shown with the sums
// of the one before, even without a Reset.
TEST(AreaOutline_Pictures, AnotherPictureGetsItsOwnSums)
{
    PlanWorker worker;
    const cv::Mat first = TexturedPicture({500, 330}, 1);
    const cv::Mat second = TexturedPicture({500, 330}, 2);
    PreparedPicture one = Decoded(first);
    PreparedPicture two = Decoded(second);
    const AreaPlacement placement = PlacementFor(first.size(), kArea);
    AreaOutline outline;
    for (const bool planned : {false, true}) {
        SCOPED_TRACE(planned ? "planned" : "direct");
        if (planned) {
            one.plan = MakeRevealPlan(one.picture, one.grey, placement, [] { return true; });
            two.plan = MakeRevealPlan(two.picture, two.grey, placement, [] { return true; });
        }
        ASSERT_TRUE(
            SamePixels(outline.At(one, placement, 40, worker), StretchedOutline(first, 40, placement)));
        EXPECT_TRUE(
            SamePixels(outline.At(two, placement, 40, worker), StretchedOutline(second, 40, placement)));
        EXPECT_TRUE(
            SamePixels(outline.At(one, placement, 40, worker), StretchedOutline(first, 40, placement)));
    }
}

// The sums made ahead with the plan are taken for their placement only.
TEST(AreaOutline_Sums, MadeAheadServeTheirPlacementOnly)
{
    PlanWorker worker;
    const cv::Mat picture = TexturedPicture({500, 330}, 4);
    PreparedPicture prepared = Decoded(picture);
    const AreaPlacement ahead = PlacementFor(picture.size(), {96, 26});
    const AreaPlacement shown = PlacementFor(picture.size(), kArea);
    prepared.plan = MakeRevealPlan(prepared.picture, prepared.grey, ahead, [] { return true; });
    prepared.sums = std::make_unique<AreaSums>(prepared.picture, ahead);
    AreaOutline outline;
    EXPECT_TRUE(SamePixels(outline.At(prepared, shown, 100, worker), StretchedOutline(picture, 100, shown)));
    EXPECT_NE(prepared.sums, nullptr) << "kept for their own placement";
    EXPECT_TRUE(SamePixels(outline.At(prepared, ahead, 100, worker), StretchedOutline(picture, 100, ahead)));
    EXPECT_EQ(prepared.sums, nullptr) << "taken";
}
