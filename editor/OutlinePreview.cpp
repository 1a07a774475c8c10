// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OutlinePreview.h"

#include <AreaSums.h>
#include <RevealPlan.h>
#include <StartMeasure.h>

#include <opencv2/imgproc.hpp>

// Does the slow work on a picture once, so that showing it at another threshold is quick. Prepare
// builds the plan, the sums, the whole picture and the study, and gives nothing if it is stopped;
// At then hands plan, sums and m_current to ShowPlanned and returns the fitted picture.
OutlinePreview::OutlinePreview() = default;
// Defined here because the header only declares AreaSums and RevealPlan, and unique_ptr needs the
// complete types to delete them.
OutlinePreview::~OutlinePreview() = default;

std::unique_ptr<OutlinePreview> OutlinePreview::Prepare(const cv::Mat& picture, cv::Size area,
                                                        const std::function<bool()>& goOn)
{
    if (picture.empty() || area.empty())
        return nullptr;
    std::unique_ptr<OutlinePreview> preview(new OutlinePreview);
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    const AreaPlacement placement = PlaceInArea(area.width, area.height, picture.cols, picture.rows);
    preview->m_plan = MakeRevealPlan(picture, grey, placement, goOn);
    if (!preview->m_plan || !goOn())
        return nullptr;
    grey.release();
    preview->m_sums = std::make_unique<AreaSums>(picture, placement);
    // The plan holds the whole picture as the area shows it: no second stretch of a photo.
    preview->m_full = preview->m_plan->whole;
    // A photo's plan already counts its levels: the curve needs no second reveal of it.
    preview->m_study =
        preview->m_sums->Averaged() ? StudyOfReach(preview->m_plan->reach) : StudyOutline(picture);
    preview->m_start = MeasureStart(*preview->m_plan, *preview->m_sums, preview->m_current);
    return preview;
}

const cv::Mat& OutlinePreview::At(int threshold)
{
    ShowPlanned(*m_plan, *m_sums, m_current, threshold);
    return m_sums->Fitted();
}
