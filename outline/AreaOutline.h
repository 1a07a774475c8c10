// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AreaPlacement.h"

#include <opencv2/core/mat.hpp>

#include <memory>

class AreaSums;
class PlanWorker;
struct PreparedPicture;
struct RevealPlan;

/// One picture's outline as it lands in one placement, from one threshold to the next.
/// With the picture's reveal plan for that placement, a step adds or takes away the
/// pixels between two thresholds; without it, the outline is made the direct way. Either
/// way the area gets exactly the pixels that the outline's canvas stretched would give.
class AreaOutline
{
public:
    AreaOutline();
    ~AreaOutline();
    AreaOutline(const AreaOutline&) = delete;
    AreaOutline& operator=(const AreaOutline&) = delete;

    /// The area's pixels of the picture's outline at a threshold of 0 to 300, rows padded
    /// as a display area's bitmap wants them. The worker stands aside while the direct
    /// way runs. Sums made ahead for the placement are taken from the picture.
    const cv::Mat& At(PreparedPicture& picture, const AreaPlacement& placement, int threshold,
                      PlanWorker& worker);
    /// Forgets the picture and everything worked out from it.
    void Reset();
    /// Lets go of the direct way's working memory; the next step is still exact.
    void Trim();

private:
    bool Follows(const std::shared_ptr<RevealPlan>& plan) const;

    std::unique_ptr<AreaSums> m_sums;
    // The plan the sums follow, and the threshold they stand at for it (-1: not known).
    std::weak_ptr<RevealPlan> m_plan;
    int m_planAt = -1;
    // The threshold of the direct way's outline the sums hold; -1 for none.
    int m_directAt = -1;
    cv::Mat m_mask;
};
