// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Stretch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Along one axis every source pixel is spread whole, and every destination pixel gets a
// source length's worth, in whole units, whether the picture grows or shrinks.
TEST(Stretch_Spans, ShareEachPixelWholeInIntegerWeights)
{
    const std::pair<int, int> lengths[] = {{6000, 353}, {353, 353}, {200, 353}, {7, 3}, {1, 5}};
    for (const auto& [source, destination] : lengths) {
        SCOPED_TRACE(std::to_string(source) + " onto " + std::to_string(destination));
        std::vector<std::uint64_t> given(std::size_t(source), 0), taken(std::size_t(destination), 0);
        int closed = 0;
        for (const StretchSpan& span : StretchSpans(source, destination)) {
            given[std::size_t(span.source)] += span.weight;
            taken[std::size_t(span.destination)] += span.weight;
            closed += span.closesDestination;
        }
        for (std::uint64_t weight : given)
            ASSERT_EQ(weight, std::uint64_t(destination));
        for (std::uint64_t weight : taken)
            ASSERT_EQ(weight, std::uint64_t(source));
        EXPECT_EQ(closed, destination);
    }
}

// A single-pixel stretch takes the source pixel whose centre lies nearest each
// destination pixel's centre.
TEST(Stretch_Nearest, TakesTheNearestCentre)
{
    EXPECT_EQ(NearestSources(4, 2), (std::vector<int>{1, 3}));
    EXPECT_EQ(NearestSources(2, 4), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_EQ(NearestSources(3, 3), (std::vector<int>{0, 1, 2}));
}

// The mean of a destination channel rounds to the nearest, halves up.
TEST(Stretch_Mean, RoundsHalvesUp)
{
    EXPECT_EQ(AreaMean(3, 2), 2);
    EXPECT_EQ(AreaMean(5, 4), 1);
    EXPECT_EQ(AreaMean(6, 4), 2);
    EXPECT_EQ(AreaMean(255 * 7, 7), 255);
}
