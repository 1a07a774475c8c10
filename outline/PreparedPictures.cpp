// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreparedPictures.h"

#include "AreaSums.h"
#include "PictureBytes.h"
#include "RevealPlan.h"

namespace
{

// The very same decoded pixels, not merely equal ones.
bool Same(const cv::Mat& a, const cv::Mat& b)
{
    return !a.empty() && a.data == b.data;
}

AreaPlacement PlacementIn(const cv::Rect& area, cv::Size picture)
{
    AreaPlacement placement = PlaceInArea(area.width, area.height, picture.width, picture.height);
    placement.x = area.x;
    placement.y = area.y;
    return placement;
}

// The second half of the work ahead: the plan of the picture the first half decoded,
// with empty sums, so that the showing finds its memory in place.
void PlanAhead(PreparedPicture& ahead, const cv::Rect& area, const PlanWorker::CheckIn& goOn)
{
    if (ahead.picture.empty() || !Drawable(ahead.picture.size()))
        return;
    const AreaPlacement placement = PlacementIn(area, ahead.picture.size());
    if (placement.width <= 0 || placement.height <= 0)
        return;
    std::unique_ptr<RevealPlan> plan = MakeRevealPlan(ahead.picture, ahead.grey, placement, goOn);
    if (!plan)
        return;
    ahead.sums = std::make_unique<AreaSums>(ahead.picture, placement);
    ahead.plan = std::move(plan);
}

} // namespace

PreparedPictures::PreparedPictures(PlanWorker::ThreadStarter starter) : m_worker(std::move(starter))
{
}

PreparedPictures::~PreparedPictures()
{
    m_worker.Stop();
}

PreparedPicture* PreparedPictures::Held(const std::string& path)
{
    TakeWorkersResult();
    return m_current.StillIn(path) ? &m_current : nullptr;
}

PreparedPicture* PreparedPictures::Switch(const std::string& path)
{
    // A picture wanted ahead and shown before its work began is this showing's own work.
    if (m_wanted && m_wanted->path == path)
        m_wanted.reset();
    if (TakeAhead(path) || TakeDecodedAhead(path))
        return &m_current;
    DropShown();
    // The picture dropped goes before another is decoded here: the two never add up.
    m_disposal.Drain();
    std::vector<unsigned char> read;
    // The bytes read are the bytes decoded, so what is kept stands for them alone.
    if (ReadPictureFile(path, read) && m_current.Decode(path, read))
        return &m_current;
    return nullptr;
}

// The picture prepared ahead, if it is this path's and the file still holds its bytes;
// otherwise it is dropped, as the question it was made for is not the one shown. Work
// ahead for another path is stopped; for this one it goes on (see TakeDecodedAhead).
bool PreparedPictures::TakeAhead(const std::string& path)
{
    if (m_job == Job::Ahead && m_jobPath != path)
        StopJob(Job::Ahead);
    PreparedPicture ahead = std::move(m_ahead);
    m_ahead = PreparedPicture();
    if (!ahead.StillIn(path)) {
        m_disposal.Take(std::move(ahead));
        return false;
    }
    DropShown();
    // A plan for an area since resized is of no use; the picture still is.
    m_current = std::move(ahead);
    return true;
}

// Work ahead whose picture is decoded while its plan is still at work: the showing takes
// the picture as it is, and the plan, once made, is that picture's. Work that has not
// decoded yet goes on, and serves the steps if it reads the bytes the showing reads.
bool PreparedPictures::TakeDecodedAhead(const std::string& path)
{
    if (m_job != Job::Ahead || m_worker.TasksDone() < 1)
        return false;
    // From here on the worker only reads the picture: it may be shared, and its bytes
    // taken.
    PreparedPicture& decoded = *m_jobResult;
    if (!decoded.StillIn(path)) {
        // A plan of bytes the file no longer holds.
        StopJob(Job::Ahead);
        return false;
    }
    DropShown();
    m_current.path = decoded.path;
    m_current.bytes = std::move(decoded.bytes);
    m_current.confirmation = decoded.confirmation;
    m_current.picture = decoded.picture;
    m_current.grey = decoded.grey;
    return true;
}

const PreparedPicture* PreparedPictures::Shown() const
{
    return m_current.picture.empty() ? nullptr : &m_current;
}

void PreparedPictures::ShownAt(const AreaPlacement& placement)
{
    m_shownAt = placement;
    // The plan starts once the first outline is on screen, once for each placement, and
    // never over the next question's preparation.
    const bool planned = m_current.plan && m_current.plan->placement == placement;
    if (!planned && m_job == Job::None && !(m_plannedFor && *m_plannedFor == placement))
        StartPlan(placement);
}

// The plan of the picture shown, on the worker: the picture stays the owner's, shared
// with the task, which only reads it. The plan comes back beside it, and the picture's
// pixels themselves say which picture it is for.
void PreparedPictures::StartPlan(const AreaPlacement& placement)
{
    m_plannedFor = placement;
    auto result = std::make_shared<PreparedPicture>();
    result->path = m_current.path;
    result->picture = m_current.picture;
    result->grey = m_current.grey;
    StartJob(Job::Plan, result, {[result, placement](const PlanWorker::CheckIn& goOn) {
                 result->plan = MakeRevealPlan(result->picture, result->grey, placement, goOn);
             }});
}

// Work for an area since resized is done again for its new size: a decoding under way
// finishes first, as it has no check-ins to stop at, and the picture it makes serves.
void PreparedPictures::PrepareAhead(const std::string& path, const cv::Rect& area)
{
    TakeWorkersResult();
    const bool preparing = m_job == Job::Ahead && m_jobPath == path;
    const bool held = !m_ahead.picture.empty() && m_ahead.path == path;
    if ((preparing && m_jobArea == area) || (held && m_aheadArea == area))
        return;
    m_wanted = Wanted{path, area};
    if (!preparing)
        StartWanted();
}

void PreparedPictures::ShownDone()
{
    TakeWorkersResult();
    // A redraw of the answered question meanwhile is made the direct way, as exact; its
    // plan would only add to the peak beside the next one's.
    if (PlanningShown())
        StopJob(m_job);
    m_disposal.Take(std::move(m_current.plan));
    m_current.plan.reset();
    StartWanted();
}

// Whether the worker works on the picture shown: its plan, or the work ahead that the
// showing took the picture of.
bool PreparedPictures::PlanningShown() const
{
    return m_job == Job::Plan ||
           (m_job == Job::Ahead && !m_current.picture.empty() && m_jobPath == m_current.path);
}

// The steps of the question on screen come first: the next question's work waits until
// the worker is done with its plan.
void PreparedPictures::StartWanted()
{
    if (!m_wanted || PlanningShown())
        return;
    const Wanted wanted = std::move(*m_wanted);
    m_wanted.reset();
    StartAhead(wanted);
}

void PreparedPictures::StartAhead(const Wanted& wanted)
{
    StopJob(m_job);
    auto result = std::make_shared<PreparedPicture>();
    result->path = wanted.path;
    // The picture held for an area of another size is decoded already.
    if (m_ahead.path == wanted.path && !m_ahead.picture.empty()) {
        result->bytes = std::move(m_ahead.bytes);
        result->confirmation = m_ahead.confirmation;
        result->picture = m_ahead.picture;
    }
    m_disposal.Take(std::move(m_ahead));
    m_ahead = PreparedPicture();
    m_jobArea = wanted.area;
    StartJob(Job::Ahead, result,
             {[result, path = wanted.path](const PlanWorker::CheckIn& goOn) {
                  if (result->picture.empty())
                      ReadAhead(path, goOn, *result);
              },
              [result, area = wanted.area](const PlanWorker::CheckIn& goOn) { PlanAhead(*result, area, goOn); }});
}

void PreparedPictures::StartJob(Job job, std::shared_ptr<PreparedPicture> result,
                                std::vector<PlanWorker::Task> tasks)
{
    m_jobPath = result->path;
    m_jobResult = std::move(result);
    m_job = job;
    if (!m_worker.Start(std::move(tasks))) {
        m_job = Job::None;
        m_jobResult.reset();
    }
}

void PreparedPictures::StopJob(Job which)
{
    if (which == Job::None || m_job != which)
        return;
    m_worker.Stop();
    m_job = Job::None;
    m_disposal.Take(std::move(m_jobResult));
    m_jobResult.reset();
}

void PreparedPictures::SetAnnouncement(std::function<void()> announce)
{
    StopJob(m_job);
    m_worker.SetAnnouncement(std::move(announce));
}

void PreparedPictures::TakeWorkersResult()
{
    if (m_worker.Collect()) {
        Adopt();
        StartWanted();
    }
}

void PreparedPictures::WaitForWorker()
{
    // What is taken may start more work: a plan for the placement shown, or the work
    // ahead that waited for it.
    while (m_worker.Wait()) {
        Adopt();
        StartWanted();
    }
}

// The worker's threads have ended: what they wrote is this thread's now.
void PreparedPictures::Adopt()
{
    const Job job = m_job;
    const std::shared_ptr<PreparedPicture> result = std::move(m_jobResult);
    m_job = Job::None;
    if (!result)
        return;
    if (result->plan && Same(result->picture, m_current.picture)) {
        // The plan of the picture shown, made for it or ahead of its showing.
        m_current.plan = std::move(result->plan);
        m_current.grey.release();
        return;
    }
    if (job == Job::Ahead)
        AdoptAhead(std::move(*result));
}

void PreparedPictures::AdoptAhead(PreparedPicture&& ahead)
{
    if (ahead.picture.empty() || Same(ahead.picture, m_current.picture))
        return;
    if (ahead.path == m_current.path && ahead.bytes == m_current.bytes) {
        // Late for its showing, which decoded its own: the same bytes give the same
        // pixels, so the plan serves that picture's steps.
        if (ahead.plan && m_shownAt && ahead.plan->placement == *m_shownAt) {
            m_current.plan = std::move(ahead.plan);
            m_current.grey.release();
        } else if (m_shownAt && !Prepared())
            StartPlan(*m_shownAt);
        return;
    }
    m_ahead = std::move(ahead);
    m_aheadArea = m_jobArea;
    if (m_ahead.plan)
        m_ahead.grey.release();
}

void PreparedPictures::Release()
{
    DropShown();
    StartWanted();
}

void PreparedPictures::DropShown()
{
    StopJob(Job::Plan);
    m_disposal.Take(std::move(m_current));
    m_current = PreparedPicture();
    m_plannedFor.reset();
    m_shownAt.reset();
}

bool PreparedPictures::Prepared() const
{
    return m_current.plan && m_shownAt && m_current.plan->placement == *m_shownAt;
}

bool PreparedPictures::PreparedAhead(const std::string& path) const
{
    return m_ahead.plan && m_ahead.path == path;
}
