// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AreaPlacement.h"
#include "Disposal.h"
#include "PlanWorker.h"
#include "PreparedPicture.h"

#include <opencv2/core/types.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The question pictures worked out: the one shown and the next one, each kept by its
/// path and the bytes it was decoded from, and serving a showing only while the file
/// still holds them. The worker makes the reveal plan of the picture shown once it is
/// on screen, and then works the next question's picture out ahead, while the player
/// still plays: first its picture, which a showing that comes early takes as it is,
/// then its plan. Late work serves the steps if it read the bytes the showing read.
class PreparedPictures
{
public:
    /// `starter` makes the worker's threads; std::thread's own unless given.
    explicit PreparedPictures(PlanWorker::ThreadStarter starter = {});
    ~PreparedPictures();
    PreparedPictures(const PreparedPictures&) = delete;
    PreparedPictures& operator=(const PreparedPictures&) = delete;

    /// The picture shown, if the file at `path` still holds its bytes; the file is read.
    PreparedPicture* Held(const std::string& path);
    /// Drops the picture shown and takes the one prepared ahead on the same terms, or
    /// reads and decodes the file: nullptr when it cannot be read or decoded.
    PreparedPicture* Switch(const std::string& path);
    /// The picture shown, or nullptr.
    const PreparedPicture* Shown() const;
    /// The picture shown is on screen at the placement: its plan is made for it, once.
    void ShownAt(const AreaPlacement& placement);
    /// Drops the picture shown and everything worked out from it; what is ahead stays,
    /// and what is wanted ahead starts.
    void Release();

    /// Works the file out ahead of its showing for a display area of this client
    /// rectangle, once the worker has made the plan of the picture shown.
    void PrepareAhead(const std::string& path, const cv::Rect& area);
    /// The picture shown is done with (its question answered): its plan, made or at work,
    /// goes, and the work ahead waits for it no longer.
    void ShownDone();
    /// Called on the worker's thread whenever its work can be taken.
    void SetAnnouncement(std::function<void()> announce);
    /// Takes the worker's finished work, if there is any.
    void TakeWorkersResult();
    /// Waits for the worker, if one runs, and takes its work.
    void WaitForWorker();

    /// Whether the plan of the picture shown is made for its last showing's placement.
    bool Prepared() const;
    /// Whether the file's picture and its plan are held, ready for its showing.
    bool PreparedAhead(const std::string& path) const;
    /// The worker, for the direct way's outline to have it stand aside.
    PlanWorker& Worker() { return m_worker; }

private:
    enum class Job
    {
        None,
        Plan,
        Ahead
    };
    struct Wanted
    {
        std::string path;
        cv::Rect area;
    };
    bool TakeAhead(const std::string& path);
    bool PlanningShown() const;
    void StartAhead(const Wanted& wanted);
    void StartWanted();
    void DropShown();
    bool TakeDecodedAhead(const std::string& path);
    void StartPlan(const AreaPlacement& placement);
    void StartJob(Job job, std::shared_ptr<PreparedPicture> result, std::vector<PlanWorker::Task> tasks);
    void StopJob(Job which);
    void Adopt();
    void AdoptAhead(PreparedPicture&& ahead);

    PreparedPicture m_current;
    PreparedPicture m_ahead;
    // The placement a plan was last started for, once for each, and that of the last
    // showing.
    std::optional<AreaPlacement> m_plannedFor;
    std::optional<AreaPlacement> m_shownAt;
    // The next question's file, waiting for the plan of the picture shown.
    std::optional<Wanted> m_wanted;
    // What the worker works on, and where it writes, until its work is taken; the file
    // it works on is kept here too, as the worker writes its result's while it runs.
    Job m_job = Job::None;
    std::shared_ptr<PreparedPicture> m_jobResult;
    std::string m_jobPath;
    // The display area's client rectangle that the work ahead is for, and that of the
    // picture held ahead.
    cv::Rect m_jobArea;
    cv::Rect m_aheadArea;
    // Lets go of what the dialog's thread is done with; what it still holds goes before
    // the pictures above.
    Disposal m_disposal;
    // Last, so that its threads have ended before anything else goes.
    PlanWorker m_worker;
};
