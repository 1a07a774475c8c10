// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AreaOutline.h"

#include "AreaSums.h"
#include "PlanWorker.h"
#include "PreparedPicture.h"
#include "RevealPlan.h"

#include <opencv2/imgproc.hpp>

AreaOutline::AreaOutline() = default;
AreaOutline::~AreaOutline() = default;

const cv::Mat& AreaOutline::At(PreparedPicture& picture, const AreaPlacement& placement, int threshold,
                               PlanWorker& worker)
{
    // The sums keep their picture's pixels alive: another picture never has the same ones.
    if (!m_sums || !(m_sums->Placement() == placement) || !m_sums->Of(picture.picture)) {
        if (picture.sums && picture.sums->Placement() == placement && picture.sums->Of(picture.picture))
            m_sums = std::move(picture.sums);
        else
            m_sums = std::make_unique<AreaSums>(picture.picture, placement);
        m_plan.reset();
        m_planAt = -1;
        m_directAt = -1;
    }
    if (picture.plan && picture.plan->placement == placement) {
        if (!Follows(picture.plan)) {
            m_plan = picture.plan;
            m_planAt = -1;
        }
        ShowPlanned(*picture.plan, *m_sums, m_planAt, threshold);
        m_directAt = -1;
        return m_sums->Fitted();
    }
    m_plan.reset();
    m_planAt = -1;
    // A redraw at the threshold already drawn, on a focus change or a repaint.
    if (m_directAt != threshold) {
        const float low = static_cast<float>(threshold);
        {
            const PlanWorker::StandAside aside(worker);
            cv::Canny(picture.Grey(), m_mask, low, 3.0 * low, 3, false);
        }
        m_sums->SetMask(m_mask);
        m_directAt = threshold;
    }
    return m_sums->Fitted();
}

// The same plan, not merely one at the same address: a weak pointer keeps its identity.
bool AreaOutline::Follows(const std::shared_ptr<RevealPlan>& plan) const
{
    return !m_plan.expired() && !m_plan.owner_before(plan) && !plan.owner_before(m_plan);
}

void AreaOutline::Reset()
{
    m_sums.reset();
    m_plan.reset();
    m_planAt = -1;
    m_directAt = -1;
    m_mask.release();
}

void AreaOutline::Trim()
{
    m_mask.release();
}
