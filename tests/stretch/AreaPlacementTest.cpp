// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AreaPlacement.h"

#include <gtest/gtest.h>

// A picture fills the whole area: unscaled only at the area's very size, averaged where
// it is wider, and from single pixels otherwise, however its height compares.
TEST(AreaPlacement_Fit, FollowsTheWidthAlone)
{
    using Fit = AreaPlacement::Fit;
    const struct Case
    {
        const char* what;
        int width, height;
        Fit fit;
    } cases[] = {
        {"the area's own size", 353, 220, Fit::Unscaled},    {"wider and higher", 4000, 3000, Fit::Averaged},
        {"one pixel wider, lower", 354, 100, Fit::Averaged}, {"as wide, higher", 353, 221, Fit::Nearest},
        {"as wide, lower", 353, 219, Fit::Nearest},          {"narrower and higher", 200, 3000, Fit::Nearest},
        {"narrower and lower", 10, 10, Fit::Nearest},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const AreaPlacement placement = PlaceInArea(353, 220, test.width, test.height);
        EXPECT_EQ(placement.fit, test.fit);
        EXPECT_EQ(placement.x, 0);
        EXPECT_EQ(placement.y, 0);
        EXPECT_EQ(placement.width, 353);
        EXPECT_EQ(placement.height, 220);
    }
}
