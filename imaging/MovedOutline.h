// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AreaPlacement.h"
#include "PlanWorker.h"

#include <opencv2/core/mat.hpp>

#include <functional>
#include <memory>

struct RevealPlan;

/// The outline of the picture on screen at a placement it has no plan for, because its
/// display area grew or shrank under it (the dialog maximised, or at full screen): the
/// exact outline at the latest threshold asked, worked out the direct way on a thread of
/// its own, and beside it, on another, the plan for the new placement, which then serves
/// every step. The dialog's thread only asks and takes; it never waits for either.
class MovedOutline
{
public:
    /// `starter` makes the workers' threads; std::thread's own unless given.
    explicit MovedOutline(PlanWorker::ThreadStarter starter = {});
    ~MovedOutline();
    MovedOutline(const MovedOutline&) = delete;
    MovedOutline& operator=(const MovedOutline&) = delete;

    /// Called on a worker's thread when something can be taken (see PlanWorker).
    void SetAnnouncement(const std::function<void()>& announce);
    /// Asks for the picture's outline at the threshold in the placement; the plan for the
    /// placement is started with the first question for it.
    void Ask(const cv::Mat& picture, const AreaPlacement& placement, int threshold);
    /// The plan for the picture at the placement, once made; nullptr before.
    std::shared_ptr<RevealPlan> Plan(const cv::Mat& picture, const AreaPlacement& placement) const;
    /// Takes the workers' finished work. True, with the area's pixels, when the outline
    /// at the threshold asked last is there to be drawn.
    bool Take(cv::Mat& pixels);
    /// The threshold and placement the pixels Take gives are for.
    int Threshold() const { return m_wanted; }
    const AreaPlacement& Placement() const { return m_placement; }
    /// Forgets the picture; work under way ends on its own and is dropped.
    void Reset();
    /// Waits for the outline's worker, or the plan's, to finish what it works on, which
    /// Take then takes (for measuring and tests).
    void WaitForOutline();
    void WaitForPlan();
    /// Whether either worker has work that Take has not taken.
    bool Busy() const { return m_outlineJob || m_planJob; }

private:
    struct OutlineJob
    {
        cv::Mat picture;
        AreaPlacement placement;
        int threshold;
        cv::Mat pixels;
    };
    struct PlanJob
    {
        cv::Mat picture;
        AreaPlacement placement;
        std::shared_ptr<RevealPlan> plan;
    };
    bool Current(const cv::Mat& picture, const AreaPlacement& placement) const;
    std::shared_ptr<OutlineJob> CollectOutline();
    void CollectPlan();
    void StartOutline();
    void StartPlan();

    PlanWorker m_outlineWorker;
    PlanWorker m_planWorker;
    cv::Mat m_picture;
    AreaPlacement m_placement;
    // The threshold asked last, and the one whose pixels were handed out; -1 for none.
    int m_wanted = -1;
    int m_handedOut = -1;
    // What each worker works on until it is collected: the one thing either shares.
    std::shared_ptr<OutlineJob> m_outlineJob;
    std::shared_ptr<PlanJob> m_planJob;
    // Work waited for, collected already.
    bool m_outlineCollected = false;
    bool m_planCollected = false;
    std::shared_ptr<RevealPlan> m_plan;
    bool m_planStarted = false;
};
