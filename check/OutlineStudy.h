// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PictureArea.h"

#include <OutlinePixels.h>

#include <opencv2/core/mat.hpp>

#include <array>
#include <cstdint>
#include <vector>

/// How a question picture's outline comes out as the help slider goes down.
struct OutlineStudy
{
    static constexpr std::array<int, 4> kShownAt = {300, 200, 100, 0};

    /// The outline at 300, 200, 100 and 0, and the full picture, as in the picture area.
    std::array<cv::Mat, 4> outlineCells;
    cv::Mat pictureCell;
    /// Index t from 0 to 300: the share of the outline at 0 that shows at t.
    std::vector<double> shownShare;
    /// The highest threshold at which any edge shows; -1 when none ever does.
    int firstEdgeAt = -1;
    /// Pixels of the picture area lit at 300, after the stretch.
    int litInAreaAt300 = 0;
    /// 0 when the whole outline shows at 300, 100 when nothing shows before 0.
    int difficulty = 0;
};

/// The pixels of a cell of the picture area that a player can tell from black.
int LitPixels(const cv::Mat& cell);
/// The pixels of a cell bright enough to stand out from the black at once.
int BrightPixels(const cv::Mat& cell);
/// Fewer lit pixels than this in the whole area read as black to the player.
constexpr int kFewLitPixels = 150;

/// How many of a picture's pixels have a reveal level of at least t, for t from 0 to 301.
using LevelReach = std::array<std::uint32_t, kLevelTableSize>;

/// Studies a picture read by the game's reader (8-bit blue-green-red) as a picture area
/// of this size shows it; the cells have that size.
OutlineStudy StudyOutline(const cv::Mat& picture, cv::Size area = kPictureArea);

/// The curve, its first edge and the difficulty alone, from the counts of the levels that
/// the game's reveal plan already holds: no cells, nothing lit.
OutlineStudy StudyOfReach(const LevelReach& reach);

/// The outline of the picture at a help threshold, as a picture area of the given size
/// shows it.
cv::Mat OutlineInArea(const cv::Mat& picture, int threshold, cv::Size area);
