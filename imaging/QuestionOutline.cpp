#include "QuestionOutline.h"

#include "AreaSums.h"
#include "PictureBytes.h"
#include "RevealPlan.h"

#include <gdi.h>
#include <opencv2/imgproc.hpp>

QuestionOutline::QuestionOutline(PlanWorker::ThreadStarter starter) : m_worker(std::move(starter))
{
}

QuestionOutline::~QuestionOutline()
{
    m_worker.Stop();
}

bool QuestionOutline::Show(const std::string& path, int threshold, DisplayArea area)
{
    TakeWorkersResult();
    if (!m_current.StillIn(path) && !TakeAhead(path) && !Load(path))
        return false;
    if (!PicturePresenter::Drawable(m_current.picture.size()))
        return false;
    const AreaPlacement placement = PicturePresenter::PlacementOf(area, m_current.picture.size());
    if (placement.width <= 0 || placement.height <= 0) {
        // An area with no room: the stretch draws nothing either.
        PicturePresenter::DrawFitted(area, placement, cv::Mat());
        return true;
    }
    m_shownAt = placement;
    Draw(threshold, placement);
    PicturePresenter::DrawFitted(area, placement, m_sums->Fitted());
    // The plan starts once the first outline is on screen, once for each placement, and
    // never over the next question's preparation.
    const bool planned = m_current.plan && m_current.plan->placement == placement;
    if (!planned && m_job == Job::None && !(m_plannedFor && *m_plannedFor == placement))
        StartPlan(placement);
    return true;
}

bool QuestionOutline::Load(const std::string& path)
{
    Release();
    std::vector<unsigned char> read;
    // The bytes read are the bytes decoded, so what is kept stands for them alone.
    return ReadPictureFile(path, read) && m_current.Decode(path, read);
}

// The picture prepared ahead, if it is this path's and the file still holds its bytes;
// otherwise it is dropped, as the question it was made for is not the one shown. Work
// ahead for this path that is not done goes on: its picture, if the showing had to
// decode its own, or its plan serve the steps once made (see Adopt).
bool QuestionOutline::TakeAhead(const std::string& path)
{
    if (Ahead(m_job) && !PreparingAhead(path))
        StopJob(m_job);
    const bool same = m_ahead.StillIn(path);
    PreparedPicture ahead = std::move(m_ahead);
    m_ahead = PreparedPicture();
    if (!same) {
        // A plan of bytes the file no longer holds.
        StopJob(Job::AheadPlan);
        return false;
    }
    Release();
    // A plan for an area since resized is of no use; the picture still is.
    m_current = std::move(ahead);
    return true;
}

void QuestionOutline::Draw(int threshold, const AreaPlacement& placement)
{
    if (!m_sums || !(m_sums->Placement() == placement)) {
        if (m_current.sums && m_current.sums->Placement() == placement)
            m_sums = std::move(m_current.sums);
        else
            m_sums = std::make_unique<AreaSums>(m_current.picture, placement);
        m_planAt = -1;
        m_directAt = -1;
    }
    if (m_current.plan && m_current.plan->placement == placement) {
        ShowPlanned(*m_current.plan, *m_sums, m_planAt, threshold);
        m_directAt = -1;
        return;
    }
    // A redraw at the threshold already drawn, on a focus change or a repaint.
    if (m_directAt == threshold)
        return;
    const float low = static_cast<float>(threshold);
    {
        const PlanWorker::StandAside aside(m_worker);
        cv::Canny(m_current.grey, m_mask, low, 3.0 * low, 3, false);
    }
    m_sums->SetMask(m_mask);
    m_planAt = -1;
    m_directAt = threshold;
}

void QuestionOutline::StartPlan(const AreaPlacement& placement)
{
    m_plannedFor = placement;
    StartPlanOf(m_current, placement, Job::Plan);
}

// The plan of a decoded picture, on the worker: the picture stays the owner's, shared
// with the task, which only reads it. The plan comes back beside it, and the picture's
// pixels themselves say which picture it is for.
void QuestionOutline::StartPlanOf(const PreparedPicture& of, const AreaPlacement& placement, Job job)
{
    auto result = std::make_shared<PreparedPicture>();
    result->path = of.path;
    result->picture = of.picture;
    result->grey = of.grey;
    const bool withSums = job == Job::AheadPlan;
    StartJob(job, result, [result, placement, withSums](const PlanWorker::CheckIn& goOn) {
        result->plan = MakeRevealPlan(result->picture, result->grey, placement, goOn);
        if (result->plan && withSums)
            result->sums = std::make_unique<AreaSums>(result->picture, placement);
    });
}

void QuestionOutline::StartJob(Job job, std::shared_ptr<PreparedPicture> result, PlanWorker::Task task)
{
    m_jobResult = std::move(result);
    m_job = job;
    if (!m_worker.Start(std::move(task))) {
        m_job = Job::None;
        m_jobResult.reset();
    }
}

void QuestionOutline::PrepareAhead(const std::string& path, DisplayArea area)
{
    TakeWorkersResult();
    if (PreparingAhead(path) || (!m_ahead.picture.empty() && m_ahead.path == path))
        return;
    GetClientRect(area, &m_aheadClient);
    // The question on screen is done with: its plan, at work or made, is not needed, and
    // would only add to the peak beside the next one's. A redraw of it meanwhile is made
    // the direct way, as exact.
    StopJob(m_job);
    m_current.plan.reset();
    m_mask.release();
    m_planAt = -1;
    m_directAt = -1;
    m_ahead = PreparedPicture();
    // First the picture, then, once it is handed over, its plan: a showing that comes
    // between takes the picture and need not decode it again.
    auto result = std::make_shared<PreparedPicture>();
    result->path = path;
    StartJob(Job::AheadPicture, result,
             [result, path](const PlanWorker::CheckIn& goOn) { ReadAhead(path, goOn, *result); });
}

void QuestionOutline::StopJob(Job which)
{
    if (which == Job::None || m_job != which)
        return;
    m_worker.Stop();
    m_job = Job::None;
    m_jobResult.reset();
}

void QuestionOutline::SetAnnouncement(std::function<void()> announce)
{
    StopJob(m_job);
    m_worker.SetAnnouncement(std::move(announce));
}

void QuestionOutline::TakeWorkersResult()
{
    if (m_worker.Collect())
        Adopt();
}

void QuestionOutline::TakeWorkersResultUntil(std::chrono::steady_clock::time_point deadline)
{
    while (m_worker.WaitUntil(deadline))
        Adopt();
}

void QuestionOutline::WaitForWorker()
{
    // What is taken may start the next task: the plan after the picture.
    while (m_worker.Wait())
        Adopt();
}

// The worker's thread has ended: what it wrote is this thread's now.
void QuestionOutline::Adopt()
{
    const Job job = m_job;
    const std::shared_ptr<PreparedPicture> result = std::move(m_jobResult);
    m_job = Job::None;
    if (!result)
        return;
    if (job == Job::AheadPicture)
        AdoptAheadPicture(std::move(*result));
    else if (result->plan && Same(result->picture, m_current.picture)) {
        // The plan of the picture shown, made for it or ahead of its showing.
        m_current.plan = std::move(result->plan);
        m_planAt = -1;
    } else if (result->plan && Same(result->picture, m_ahead.picture)) {
        m_ahead.plan = std::move(result->plan);
        m_ahead.sums = std::move(result->sums);
    }
}

bool QuestionOutline::PreparingAhead(const std::string& path) const
{
    return Ahead(m_job) && m_jobResult && m_jobResult->path == path;
}

void QuestionOutline::AdoptAheadPicture(PreparedPicture&& picture)
{
    if (picture.picture.empty())
        return;
    if (picture.path == m_current.path && picture.bytes == m_current.bytes) {
        // Late for its showing, which decoded its own: the steps get a plan for that one.
        if (m_shownAt && !Prepared())
            StartPlan(*m_shownAt);
        return;
    }
    m_ahead = std::move(picture);
    const AreaPlacement placement = PicturePresenter::PlacementIn(m_aheadClient, m_ahead.picture.size());
    if (PicturePresenter::Drawable(m_ahead.picture.size()) && placement.width > 0 && placement.height > 0)
        StartPlanOf(m_ahead, placement, Job::AheadPlan);
}

bool QuestionOutline::ShowWhole(DisplayArea area)
{
    TakeWorkersResult();
    if (!m_current.plan || m_current.plan->whole.empty() ||
        !PicturePresenter::Drawable(m_current.picture.size()))
        return false;
    const AreaPlacement placement = PicturePresenter::PlacementOf(area, m_current.picture.size());
    if (!(placement == m_current.plan->placement))
        return false;
    PicturePresenter::DrawFitted(area, placement, m_current.plan->whole);
    return true;
}

const cv::Mat* QuestionOutline::Picture() const
{
    return m_current.picture.empty() ? nullptr : &m_current.picture;
}

void QuestionOutline::Release()
{
    StopJob(Job::Plan);
    m_current = PreparedPicture();
    m_sums.reset();
    m_mask.release();
    m_plannedFor.reset();
    m_shownAt.reset();
    m_planAt = -1;
    m_directAt = -1;
}

bool QuestionOutline::Prepared() const
{
    return m_current.plan && m_shownAt && m_current.plan->placement == *m_shownAt;
}

bool QuestionOutline::PreparedAhead(const std::string& path) const
{
    return m_ahead.plan && m_ahead.path == path;
}
