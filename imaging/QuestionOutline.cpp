#include "QuestionOutline.h"

#include "AreaSums.h"
#include "PictureReader.h"

#include <opencv2/imgproc.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace
{

// Only files up to this size are kept to be compared; larger ones are decoded anew at
// every showing, as before.
constexpr off_t kMostKeptBytes = 256 << 20;
// Milliseconds the worker waits, at most, while the dialog's thread draws the direct way.
constexpr int kLongestStandAside = 150;

// The whole file, read now. False for anything but a regular file that could be read.
template <typename Bytes>
bool ReadFileBytes(const std::string& path, Bytes& bytes)
{
    // Not blocking: a FIFO must not hold the dialog up; it is refused below.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status{};
    bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kMostKeptBytes;
    if (ok) {
        // The size may change while reading: the file is read to its end whatever it is.
        bytes.resize(std::size_t(status.st_size) + 1);
        std::size_t filled = 0;
        for (;;) {
            if (filled == bytes.size()) {
                if (bytes.size() > std::size_t(kMostKeptBytes)) {
                    ok = false;
                    break;
                }
                bytes.resize(bytes.size() * 2);
            }
            const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                ok = false;
                break;
            }
            if (got == 0)
                break;
            filled += std::size_t(got);
        }
        bytes.resize(filled);
    }
    ::close(fd);
    return ok;
}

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
    const bool read = ReadFileBytes(path, m_fresh);
    const bool same = read && m_kept && m_fresh.size() == m_bytes.size() &&
                      std::memcmp(m_fresh.data(), m_bytes.data(), m_fresh.size()) == 0;
    if (!same && !Load(path, read))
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

bool QuestionOutline::Load(const std::string& path, bool read)
{
    Release();
    // The bytes just read are the bytes decoded, so what is kept stands for them alone;
    // a file too large to keep is read and decoded anew, as every showing once was.
    m_picture = read ? DecodePicture(reinterpret_cast<const unsigned char*>(m_fresh.data()), m_fresh.size())
                     : ReadPicture(path);
    if (m_picture.empty())
        return false;
    m_kept = read;
    if (m_kept)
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
