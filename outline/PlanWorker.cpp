#include "PlanWorker.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <system_error>

namespace
{

// The longest a task waits at one check-in for the dialog's drawing: while the slider
// is held, direct steps follow one another, and the task must still get done.
constexpr std::chrono::milliseconds kLongestStandAside(150);
// How much less eager than the dialog's thread the worker is (a nice value).
constexpr int kLowerPriority = 2;

// On Linux a thread's nice value is its own: this leaves the rest of the process as it is.
void LowerThisThreadsPriority()
{
    const id_t thread = id_t(::gettid());
    const int now = ::getpriority(PRIO_PROCESS, thread);
    ::setpriority(PRIO_PROCESS, thread, now + kLowerPriority);
}

} // namespace

PlanWorker::PlanWorker(ThreadStarter starter) : m_starter(std::move(starter))
{
    if (!m_starter)
        m_starter = [](std::function<void()> body) { return std::thread(std::move(body)); };
}

PlanWorker::~PlanWorker()
{
    Stop();
}

void PlanWorker::SetAnnouncement(std::function<void()> announce)
{
    Stop();
    m_announce = std::move(announce);
}

bool PlanWorker::Start(Task task)
{
    Stop();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_cancel = false;
        m_finished = false;
    }
    try {
        m_thread = m_starter([this, task = std::move(task)] { Run(task); });
    } catch (const std::system_error&) {
        // No thread to be had: the dialog's thread does everything the direct way.
        return false;
    }
    return m_thread.joinable();
}

void PlanWorker::Run(const Task& task)
{
    LowerThisThreadsPriority();
    try {
        task([this] { return GoOn(); });
    } catch (const std::exception&) {
        // Out of memory, say: the task leaves its result unmade, and the steps go on
        // the direct way.
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_finished = true;
    }
    m_wake.notify_all();
    if (m_announce)
        m_announce();
}

bool PlanWorker::GoOn()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_for(lock, kLongestStandAside, [this] { return m_cancel || m_standingAside == 0; });
    return !m_cancel;
}

void PlanWorker::Stop()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_cancel = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

bool PlanWorker::Collect()
{
    if (!m_thread.joinable())
        return false;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_finished)
            return false;
    }
    m_thread.join();
    return true;
}

bool PlanWorker::Wait()
{
    if (!m_thread.joinable())
        return false;
    m_thread.join();
    return true;
}

bool PlanWorker::WaitUntil(std::chrono::steady_clock::time_point deadline)
{
    if (!m_thread.joinable())
        return false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_wake.wait_until(lock, deadline, [this] { return m_finished; }))
            return false;
    }
    m_thread.join();
    return true;
}

PlanWorker::StandAside::StandAside(PlanWorker& worker) : m_worker(worker)
{
    const std::lock_guard<std::mutex> lock(m_worker.m_mutex);
    ++m_worker.m_standingAside;
}

PlanWorker::StandAside::~StandAside()
{
    {
        const std::lock_guard<std::mutex> lock(m_worker.m_mutex);
        --m_worker.m_standingAside;
    }
    m_worker.m_wake.notify_all();
}
