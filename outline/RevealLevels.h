// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "OutlinePixels.h"

#include <opencv2/core/mat.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class StripTeam;

/// The highest help threshold, 0 to 300, at which the outline shows each pixel of a grey
/// picture, and the pixels in the order the falling thresholds show them. The outline at
/// a threshold t is exactly the pixels whose level is at least t, as
/// `cv::Canny(grey, t, 3 * t, 3, false)` marks them.
struct RevealedLevels
{
    /// Per pixel, framed by one pixel all round: what a path through it can carry, and
    /// its level (-1 where no threshold shows it); CV_16SC2. See Level.
    cv::Mat cells;
    /// The pixels some threshold shows, packed by PackPixel, highest level first.
    std::vector<std::uint32_t> order;
    /// How many pixels have a level of at least t, for t from 0 to 301.
    std::array<std::uint32_t, kLevelTableSize> reach{};

    /// The levels of row y of the picture, every second value from here on.
    const std::int16_t* LevelsOf(int y) const { return cells.ptr<std::int16_t>(y + 1) + 2 + 1; }
};

/// Works the levels out for a worker thread: `goOn` is called every little while (it may
/// wait), and the work is given up, returning false, once it returns false. A colour
/// picture (8-bit blue-green-red) is made grey a row at a time, as cv::cvtColor makes it.
bool Reveal(const cv::Mat& grey, const std::function<bool()>& goOn, RevealedLevels& revealed);
/// The same on a team's threads, which check in with the team's check-in, in strips of
/// `stripRows` rows (0: as many as suit the picture and the team).
bool Reveal(const cv::Mat& grey, StripTeam& team, RevealedLevels& revealed, int stripRows = 0);
/// The cells and the reach alone, the order left empty: for those that sum the outline at
/// a few thresholds straight from the levels, and need not hold the order beside them.
bool RevealUnordered(const cv::Mat& grey, StripTeam& team, RevealedLevels& revealed);

/// The levels alone, as a 16-bit signed image of the picture's size.
cv::Mat RevealLevels(const cv::Mat& grey);
/// The same, given up when `cancel` becomes true: an empty image then.
cv::Mat RevealLevels(const cv::Mat& grey, const std::atomic<bool>& cancel);
