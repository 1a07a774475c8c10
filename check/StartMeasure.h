// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "OutlineStudy.h"
#include "PictureArea.h"

#include <opencv2/core/mat.hpp>

#include <string>

class AreaSums;
struct RevealPlan;

/// How a question starts for the player: the help slider stands at 300, and the picture
/// area shows the outline at that threshold, stretched as the game stretches it.
struct StartMeasure
{
    /// The highest threshold at which a pixel of the area shows outline; -1 when none ever does.
    int firstShownAt = -1;
    /// Pixels of the area lit at 300, and at 0, where the most outline shows.
    int litAt300 = 0;
    int litAt0 = 0;
    /// Of those lit at 300, the pixels bright enough to stand out from the black at once.
    int brightAt300 = 0;

    /// The share of the area's outline at 0 that already shows at 300.
    double ShareAt300() const { return litAt0 > 0 ? double(litAt300) / litAt0 : 0.0; }
    /// Whether the player sees a black area at the start.
    bool StartsBlack() const { return litAt300 == 0; }
    /// Whether the start gives the player a shape to guess at: as many lit pixels as the
    /// checker asks before it calls the area almost black, or, for an outline that small,
    /// a good share of it.
    bool StartsWell() const
    {
        return !StartsDark() && (litAt300 >= kFewLitPixels || (litAt300 > 0 && ShareAt300() >= 0.5));
    }
    /// Whether what shows at 300 is almost all in colours so dark that the player takes the
    /// area for black: a dim olive drawing, a night photo.
    bool StartsDark() const { return litAt300 > 0 && brightAt300 * 4 < litAt300; }
};

/// Measures a picture read by the game's reader (8-bit blue-green-red) with the game's
/// reveal plan for an area of the given size.
StartMeasure MeasureStart(const cv::Mat& picture, cv::Size area = kPictureArea);
/// The same with a plan and sums already made for the area (the editor's preview has
/// them); `current` is the threshold the sums show, as ShowPlanned keeps it.
StartMeasure MeasureStart(const RevealPlan& plan, AreaSums& sums, int& current);

/// A copy of a picture with more contrast, so that a modest part of its outline shows at
/// 300; the picture itself is left as it is.
struct StartAdjustment
{
    /// Empty when the picture needs no help or none of the adjustments gives more at 300.
    cv::Mat picture;
    StartMeasure before;
    StartMeasure after;
    /// What was done, for the author (UTF-8, Italian).
    std::string how;
};

/// Tries adjustments from the mildest up (a stretch of the grey levels, then local
/// contrast of growing strength) and keeps the first that shows a modest part of the
/// outline at 300, or else the one that shows the most.
StartAdjustment AdjustForStart(const cv::Mat& picture, cv::Size area = kPictureArea);
