// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <OutlineStudy.h>
#include <StartMeasure.h>

#include <opencv2/core/mat.hpp>

#include <functional>
#include <memory>

class AreaSums;
struct RevealPlan;

/// A question's picture prepared for the preview: the outline as the game's picture area
/// shows it at any help threshold, worked out with the game's own reveal levels and the
/// area's own stretch, so that it is the game's picture pixel for pixel; and the
/// checker's study of how it is revealed. Preparing takes a while on a large photo and is
/// done off the window's thread; a threshold then costs only the pixels that change.
class OutlinePreview
{
public:
    ~OutlinePreview();

    /// Nothing when the picture is empty or `goOn` gave up (it is asked every little while).
    static std::unique_ptr<OutlinePreview> Prepare(const cv::Mat& picture, cv::Size area,
                                                   const std::function<bool()>& goOn);

    /// The picture area at a help threshold, 8-bit blue-green-red, rows padded to 32 bits.
    const cv::Mat& At(int threshold);
    /// The whole picture as the area shows it after GO.
    const cv::Mat& Full() const { return m_full; }
    /// The curve and the difficulty; a photo's study has no cells.
    const OutlineStudy& Study() const { return m_study; }
    /// How the question starts: the highest threshold at which the area shows any outline,
    /// and its lit pixels at 300 (and at 0).
    const StartMeasure& Start() const { return m_start; }

private:
    OutlinePreview();

    std::unique_ptr<RevealPlan> m_plan;
    std::unique_ptr<AreaSums> m_sums;
    int m_current = -1;
    cv::Mat m_full;
    OutlineStudy m_study;
    StartMeasure m_start;
};
