#pragma once

#include "PicturePresenter.h"
#include "PlanWorker.h"
#include "PreparedPicture.h"

#include <opencv2/core/mat.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AreaSums;

/// The question's outline as the help slider shows it. Every showing reads the picture
/// file anew; the decoded picture and what is worked out from it are kept only while the
/// file's bytes stay the same. Once the outline of a picture has been shown, a worker
/// thread works out each pixel's reveal level and the area's sums, so that later steps
/// only add or take away the pixels between two thresholds; until then, and whenever
/// the file has changed, the outline is made the direct way. The next question's picture
/// may be worked out on the worker ahead of its showing, which uses it only if the path
/// and the file's bytes are the same; work not ready for the showing goes on, and serves
/// the later steps on the same terms. Either way the area gets exactly the pixels that
/// the outline's canvas stretched by the presenter would give.
class QuestionOutline
{
public:
    /// `starter` makes the worker's thread; std::thread's own unless given.
    explicit QuestionOutline(PlanWorker::ThreadStarter starter = {});
    ~QuestionOutline();
    QuestionOutline(const QuestionOutline&) = delete;
    QuestionOutline& operator=(const QuestionOutline&) = delete;

    /// Draws the outline of the picture file at a help threshold of 0 to 300 into the
    /// area. False, with nothing drawn, when the file cannot be read or its picture is
    /// too large to draw.
    bool Show(const std::string& path, int threshold, DisplayArea area);
    /// The picture of the last showing, or nullptr when it could not be read.
    const cv::Mat* Picture() const;
    /// Draws that picture whole into the area, exactly as a presenter draws it, from
    /// what the worker worked out. False, with nothing drawn, when it has nothing for
    /// the picture at the area's size: a presenter must then draw it.
    bool ShowWhole(DisplayArea area);
    /// Drops the picture and everything worked out from it; what is prepared ahead stays.
    void Release();

    /// Works the picture file out for the area on the worker, ahead of its showing. The
    /// picture shown till now is done with: its plan goes, its steps are made the direct
    /// way from here on.
    void PrepareAhead(const std::string& path, DisplayArea area);
    /// Called on the worker's thread whenever its work can be taken; it should post a
    /// message to the dialog's thread, which then calls TakeWorkersResult.
    void SetAnnouncement(std::function<void()> announce);
    /// Takes the worker's finished work, if there is any.
    void TakeWorkersResult();
    /// Takes the worker's work as it gets done, until the deadline: for a pause of the
    /// dialog's thread, whose idle time hands the next question's picture on to its plan.
    void TakeWorkersResultUntil(std::chrono::steady_clock::time_point deadline);

    /// Whether the worker's results serve the steps at the last showing's placement
    /// (for measuring and tests).
    bool Prepared() const;
    /// Whether the worker's work for this path, its picture and plan, is held, ready for
    /// its showing.
    bool PreparedAhead(const std::string& path) const;
    /// Waits for the worker, if one runs, and takes its work (for measuring and tests).
    void WaitForWorker();

private:
    enum class Job
    {
        None,
        Plan, // the plan of the picture shown
        AheadPicture, // the next question's picture, read and decoded
        AheadPlan // its plan
    };
    static bool Ahead(Job job) { return job == Job::AheadPicture || job == Job::AheadPlan; }
    // The very same decoded pixels, not merely equal ones.
    static bool Same(const cv::Mat& a, const cv::Mat& b) { return !a.empty() && a.data == b.data; }
    bool Load(const std::string& path);
    bool TakeAhead(const std::string& path);
    void Draw(int threshold, const AreaPlacement& placement);
    void StartPlan(const AreaPlacement& placement);
    void StartPlanOf(const PreparedPicture& of, const AreaPlacement& placement, Job job);
    void StartJob(Job job, std::shared_ptr<PreparedPicture> result, PlanWorker::Task task);
    void StopJob(Job which);
    void Adopt();
    void AdoptAheadPicture(PreparedPicture&& picture);
    // Whether the worker is preparing this path's picture or plan ahead.
    bool PreparingAhead(const std::string& path) const;

    PreparedPicture m_current;
    PreparedPicture m_ahead;
    std::unique_ptr<AreaSums> m_sums;
    // The threshold the sums stand at for the plan; -1 when they don't follow it.
    int m_planAt = -1;
    // The threshold of the direct way's outline the sums hold; -1 for none.
    int m_directAt = -1;
    cv::Mat m_mask;
    // The placement a plan was last started for: it is started once for each.
    std::optional<AreaPlacement> m_plannedFor;
    // The placement of the last showing.
    std::optional<AreaPlacement> m_shownAt;
    // What the worker works on, and where it writes (with the path it works on), until
    // Collect hands it over.
    Job m_job = Job::None;
    std::shared_ptr<PreparedPicture> m_jobResult;
    // The client rectangle of the area the next question is prepared for.
    RECT m_aheadClient{};
    // Last, so that its thread has ended before anything else goes.
    PlanWorker m_worker;
};
