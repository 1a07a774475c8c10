#include "QuestionOutline.h"

#include "AreaSums.h"
#include "PictureBytes.h"
#include "PictureReader.h"

#include <opencv2/imgproc.hpp>

#include <chrono>
#include <cstring>

namespace
{

// Milliseconds the worker waits, at most, while the dialog's thread draws the direct way.
constexpr int kLongestStandAside = 150;

} // namespace

// What the worker works on and hands back.
struct QuestionOutline::Job
{
    cv::Mat picture;
    cv::Mat grey;
    AreaPlacement placement;
    std::atomic<bool> cancel{false};
    // The dialog's thread draws the direct way: the worker stands aside for a while.
    std::atomic<bool> drawing{false};
    std::atomic<bool> done{false};
    std::unique_ptr<RevealPlan> plan;
};

QuestionOutline::QuestionOutline() = default;

QuestionOutline::~QuestionOutline()
{
    StopWorker();
}

bool QuestionOutline::Show(const std::string& path, int threshold, DisplayArea area)
{
    // The worker names its allocator for everything it makes.
    const HugePagesForImages hugePages;
    const bool read = ReadPictureFile(path, m_fresh);
    const bool same = read && m_kept && m_fresh.size() == m_bytes.size() &&
                      std::memcmp(m_fresh.data(), m_bytes.data(), m_fresh.size()) == 0;
    if (!same && !Load(read))
        return false;
    if (!PicturePresenter::Drawable(m_picture.size()))
        return false;
    const AreaPlacement placement = PicturePresenter::PlacementOf(area, m_picture.size());
    if (placement.width <= 0 || placement.height <= 0) {
        // An area with no room: the stretch draws nothing either.
        PicturePresenter::DrawFitted(area, placement, cv::Mat());
        return true;
    }
    Draw(threshold, placement);
    PicturePresenter::DrawFitted(area, placement, m_sums->Fitted());
    // The worker starts once the first outline is on screen, and never for a picture
    // whose file changed while it was read.
    if (m_kept && !m_job && !(m_plannedFor && *m_plannedFor == placement))
        StartWorker(placement);
    return true;
}

bool QuestionOutline::Load(bool read)
{
    Release();
    // The bytes just read are the bytes decoded, so what is kept stands for them alone.
    if (!read)
        return false;
    m_picture = DecodePicture(m_fresh);
    if (m_picture.empty())
        return false;
    m_kept = true;
    m_bytes.swap(m_fresh);
    m_grey.allocator = HugePageMatAllocator();
    cv::cvtColor(m_picture, m_grey, cv::COLOR_BGR2GRAY);
    return true;
}

void QuestionOutline::Draw(int threshold, const AreaPlacement& placement)
{
    TakeFinishedPlan();
    if (!m_sums || !(m_sums->Placement() == placement)) {
        m_sums = std::make_unique<AreaSums>(m_picture, placement);
        m_current = -1;
    }
    if (m_plan && m_plan->placement == placement) {
        if (m_sums->Averaged())
            StepTo(*m_plan, *m_sums, m_current, threshold);
        else
            m_sums->SetLevels(m_plan->sampledLevels, threshold);
        return;
    }
    if (m_job)
        m_job->drawing.store(true);
    const float low = static_cast<float>(threshold);
    m_mask.allocator = HugePageMatAllocator();
    cv::Canny(m_grey, m_mask, low, 3.0 * low, 3, false);
    m_sums->SetMask(m_mask);
    if (m_job)
        m_job->drawing.store(false);
    m_current = -1;
}

void QuestionOutline::TakeFinishedPlan()
{
    if (!m_job || !m_job->done.load(std::memory_order_acquire))
        return;
    m_worker.join();
    if (m_job->plan) {
        m_plan = std::move(m_job->plan);
        m_current = -1;
    }
    m_job.reset();
}

void QuestionOutline::StartWorker(const AreaPlacement& placement)
{
    auto job = std::make_shared<Job>();
    job->picture = m_picture;
    job->grey = m_grey;
    job->placement = placement;
    m_plannedFor = placement;
    m_job = job;
    m_worker = std::thread([job] {
        const HugePagesNotKept notKept;
        try {
            job->plan = MakeRevealPlan(job->picture, job->grey, job->placement, [&job = *job] {
                // Never for long: while the slider is held, direct steps follow one
                // another, and the worker must still get done.
                for (int waited = 0; waited < kLongestStandAside && job.drawing.load(); ++waited)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return !job.cancel.load();
            });
        } catch (const std::exception&) {
            // Out of memory, say: the steps go on the direct way.
        }
        job->done.store(true, std::memory_order_release);
    });
}

void QuestionOutline::StopWorker()
{
    if (!m_job)
        return;
    m_job->cancel.store(true);
    m_worker.join();
    m_job.reset();
}

const cv::Mat* QuestionOutline::Picture() const
{
    return m_picture.empty() ? nullptr : &m_picture;
}

void QuestionOutline::Release()
{
    StopWorker();
    m_picture.release();
    m_grey.release();
    m_mask.release();
    m_kept = false;
    Bytes().swap(m_bytes);
    m_sums.reset();
    m_plan.reset();
    m_plannedFor.reset();
    m_current = -1;
}

bool QuestionOutline::Prepared() const
{
    return m_plan != nullptr || (m_job && m_job->done.load(std::memory_order_acquire) && m_job->plan);
}

void QuestionOutline::WaitForWorker()
{
    if (!m_job)
        return;
    m_worker.join();
    m_job->done.store(true);
    if (m_job->plan) {
        m_plan = std::move(m_job->plan);
        m_current = -1;
    }
    m_job.reset();
}
