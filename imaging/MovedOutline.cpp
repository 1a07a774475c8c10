// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MovedOutline.h"

#include "AreaSums.h"
#include "RevealPlan.h"

#include <opencv2/imgproc.hpp>

namespace
{
// The very same decoded pixels, not merely equal ones.
bool Same(const cv::Mat& a, const cv::Mat& b)
{
    // An empty picture matches nothing, not even another empty one with the same null data, so
    // after Reset Current is false for whatever a worker still brings.
    return !a.empty() && a.data == b.data;
}
} // namespace

// The outline's worker is declared first, so it gets its copy before the starter is moved into the
// plan's.
MovedOutline::MovedOutline(PlanWorker::ThreadStarter starter)
    : m_outlineWorker(starter), m_planWorker(std::move(starter))
{
}

MovedOutline::~MovedOutline() = default;

void MovedOutline::SetAnnouncement(const std::function<void()>& announce)
{
    m_outlineWorker.SetAnnouncement(announce);
    m_planWorker.SetAnnouncement(announce);
    // Work under way holds its job through the lambda's capture, so letting go here takes nothing
    // from under it; its result just goes uncollected.
    m_outlineJob.reset();
    m_planJob.reset();
    m_outlineCollected = m_planCollected = false;
}

bool MovedOutline::Current(const cv::Mat& picture, const AreaPlacement& placement) const
{
    return Same(picture, m_picture) && placement == m_placement;
}

void MovedOutline::Ask(const cv::Mat& picture, const AreaPlacement& placement, int threshold)
{
    if (!Current(picture, placement)) {
        Reset();
        m_picture = picture;
        m_placement = placement;
    }
    m_wanted = threshold;
    // StartPlan leaves the flag unset while its worker is busy with an earlier placement; the next
    // question, or CollectPlan, then tries again.
    if (!m_planStarted)
        StartPlan();
    StartOutline();
}

std::shared_ptr<RevealPlan> MovedOutline::Plan(const cv::Mat& picture, const AreaPlacement& placement) const
{
    return Current(picture, placement) ? m_plan : nullptr;
}

bool MovedOutline::Take(cv::Mat& pixels)
{
    // The plan is collected first, because StartOutline below begins nothing once m_plan is there.
    CollectPlan();
    const std::shared_ptr<OutlineJob> done = CollectOutline();
    bool ready = false;
    // If 60 is asked while 40 is worked on, the pixels for 40 fail this test and are dropped, and
    // StartOutline below goes on with 60.
    if (done && Current(done->picture, done->placement) && done->threshold == m_wanted && !done->pixels.empty()) {
        pixels = done->pixels;
        m_handedOut = m_wanted;
        ready = true;
    }
    StartOutline();
    return ready;
}

void MovedOutline::Reset()
{
    // The workers' threads are not waited for: a direct outline has no check-ins, and
    // what either makes is dropped when it is collected.
    m_picture.release();
    m_placement = AreaPlacement();
    m_wanted = -1;
    m_handedOut = -1;
    m_plan.reset();
    m_planStarted = false;
}

void MovedOutline::WaitForOutline()
{
    // Wait's answer is remembered, so that CollectOutline does not ask the worker a second time
    // about the same work.
    if (m_outlineJob && !m_outlineCollected)
        m_outlineCollected = m_outlineWorker.Wait();
}

void MovedOutline::WaitForPlan()
{
    if (m_planJob && !m_planCollected)
        m_planCollected = m_planWorker.Wait();
}

std::shared_ptr<MovedOutline::OutlineJob> MovedOutline::CollectOutline()
{
    if (!m_outlineJob || !(m_outlineCollected || m_outlineWorker.Collect()))
        return nullptr;
    m_outlineCollected = false;
    // Moving the pointer out empties m_outlineJob, which is what tells StartOutline that the
    // worker is free.
    return std::move(m_outlineJob);
}

void MovedOutline::CollectPlan()
{
    if (!m_planJob || !(m_planCollected || m_planWorker.Collect()))
        return;
    m_planCollected = false;
    const std::shared_ptr<PlanJob> done = std::move(m_planJob);
    // A plan for a placement left since is dropped, and the worker, free again, turns to the
    // current one.
    if (done->plan && Current(done->picture, done->placement))
        m_plan = done->plan;
    else if (!m_picture.empty() && !m_plan)
        StartPlan();
}

// Once the plan is made, it serves every step; until then, one threshold at a time, the
// latest asked.
void MovedOutline::StartOutline()
{
    if (m_outlineJob)
        CollectOutline();
    if (m_outlineJob || m_picture.empty() || m_plan || m_wanted < 0 || m_wanted == m_handedOut)
        return;
    // The job's Mat shares the picture's pixels and keeps them alive past a Reset; the threshold
    // is a copy, so the thread reads no member that a later Ask changes.
    auto job = std::make_shared<OutlineJob>(OutlineJob{m_picture, m_placement, m_wanted, cv::Mat()});
    m_outlineJob = job;
    const bool started = m_outlineWorker.Start([job](const PlanWorker::CheckIn& goOn) {
        // As the direct way makes it on the dialog's thread, to the pixel.
        cv::Mat grey;
        cv::cvtColor(job->picture, grey, cv::COLOR_BGR2GRAY);
        // Stopping early leaves the job's pixels empty, and Take does not hand out empty pixels.
        if (!goOn())
            return;
        cv::Mat mask;
        const double low = job->threshold;
        // The upper threshold is three times the lower: 100 asked gives 100 and 300.
        cv::Canny(grey, mask, low, 3.0 * low, 3, false);
        grey.release();
        if (!goOn())
            return;
        AreaSums sums(job->picture, job->placement);
        sums.SetMask(mask);
        job->pixels = sums.FittedCopy();
    });
    // A job left in place without a thread would keep Busy true and block every later outline.
    if (!started)
        m_outlineJob.reset();
}

void MovedOutline::StartPlan()
{
    if (m_planJob || m_picture.empty())
        return;
    m_planStarted = true;
    auto job = std::make_shared<PlanJob>(PlanJob{m_picture, m_placement, nullptr});
    m_planJob = job;
    const bool started = m_planWorker.Start([job](const PlanWorker::CheckIn& goOn) {
        job->plan = MakeRevealPlan(job->picture, cv::Mat(), job->placement, goOn);
    });
    if (!started)
        m_planJob.reset();
}
