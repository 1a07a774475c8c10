#pragma once

#include "HugePages.h"
#include "PicturePresenter.h"

#include <opencv2/core/mat.hpp>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class AreaSums;
struct RevealPlan;

/// The question's outline as the help slider shows it. Every showing reads the picture
/// file anew; the decoded picture and what is worked out from it are kept only while the
/// file's bytes stay the same. Once the outline of a picture has been shown, a worker
/// thread works out each pixel's reveal level and the area's sums, so that later steps
/// only add or take away the pixels between two thresholds; until then, and whenever
/// the file has changed, the outline is made the direct way. Either way the area gets
/// exactly the pixels that the outline's canvas stretched by the presenter would give.
class QuestionOutline
{
public:
    QuestionOutline();
    ~QuestionOutline();
    QuestionOutline(const QuestionOutline&) = delete;
    QuestionOutline& operator=(const QuestionOutline&) = delete;

    /// Draws the outline of the picture file at a help threshold of 0 to 300 into the
    /// area. False, with nothing drawn, when the file cannot be read or its picture is
    /// too large to draw.
    bool Show(const std::string& path, int threshold, DisplayArea area);
    /// The picture of the last showing, or nullptr when it could not be read.
    const cv::Mat* Picture() const;
    /// Drops the picture and everything worked out from it.
    void Release();

    /// Whether the worker's results serve the steps (for measuring and tests).
    bool Prepared() const;
    /// Waits for the worker, if one runs (for measuring and tests).
    void WaitForWorker();

private:
    struct Job;
    bool Load(bool read);
    void Draw(int threshold, const AreaPlacement& placement);
    void TakeFinishedPlan();
    void StartWorker(const AreaPlacement& placement);
    void StopWorker();

    cv::Mat m_picture;
    cv::Mat m_grey;
    // The bytes the picture was decoded from, while they may be trusted.
    using Bytes = std::vector<unsigned char>;
    Bytes m_bytes;
    bool m_kept = false;
    Bytes m_fresh;
    // The direct way's edges, kept for the next step.
    cv::Mat m_mask;
    std::unique_ptr<AreaSums> m_sums;
    std::unique_ptr<RevealPlan> m_plan;
    // The threshold the sums stand at for the plan; -1 when they don't follow it.
    int m_current = -1;
    // The placement the worker was last started for: it runs once for each.
    std::optional<AreaPlacement> m_plannedFor;
    std::shared_ptr<Job> m_job;
    std::thread m_worker;
};
