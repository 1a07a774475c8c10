// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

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

int ThisThreadsPriority()
{
    return ::getpriority(PRIO_PROCESS, id_t(::gettid()));
}

// On Linux a thread's nice value is its own: this leaves the rest of the process as it is.
// A thread made by the worker's own thread starts from that thread's value, so each is
// set from the owner's, not lowered again.
void RunBelow(int ownerPriority)
{
    ::setpriority(PRIO_PROCESS, id_t(::gettid()), ownerPriority + kLowerPriority);
}

} // namespace

PlanWorker::PlanWorker(ThreadStarter starter) : m_starter(std::move(starter)), m_ownerPriority(ThisThreadsPriority())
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
    std::vector<Task> tasks;
    tasks.push_back(std::move(task));
    return Start(std::move(tasks));
}

bool PlanWorker::Start(std::vector<Task> tasks)
{
    Stop();
    if (tasks.empty())
        return false;
    const auto shared = std::make_shared<const std::vector<Task>>(std::move(tasks));
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_cancel = false;
    m_finished = false;
    m_done = 0;
    return StartThread(shared, 0);
}

bool PlanWorker::StartThread(const Tasks& tasks, std::size_t index)
{
    try {
        std::thread thread = m_starter([this, tasks, index] { Run(tasks, index); });
        if (!thread.joinable())
            return false;
        m_threads.push_back(std::move(thread));
        return true;
    } catch (const std::system_error&) {
        // No thread to be had: the dialog's thread does everything the direct way.
        return false;
    }
}

void PlanWorker::Run(const Tasks& tasks, std::size_t index)
{
    RunBelow(m_ownerPriority);
    try {
        (*tasks)[index]([this] { return GoOn(); });
    } catch (const std::exception&) {
        // Out of memory, say: the task leaves its result unmade, and the steps go on
        // the direct way.
    }
    bool last = true;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_done;
        if (index + 1 < tasks->size() && !m_cancel)
            last = !StartThread(tasks, index + 1);
        m_finished = last;
    }
    m_wake.notify_all();
    if (last && m_announce)
        m_announce();
}

bool PlanWorker::GoOn()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_for(lock, kLongestStandAside, [this] { return m_cancel || m_standingAside == 0; });
    return !m_cancel;
}

int PlanWorker::TasksDone()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_done;
}

bool PlanWorker::Busy()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return !m_threads.empty();
}

// Each thread makes the next before it ends: once one is joined, the next is listed.
void PlanWorker::JoinAll()
{
    for (std::size_t i = 0;; ++i) {
        std::thread thread;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (i >= m_threads.size()) {
                m_threads.clear();
                return;
            }
            thread = std::move(m_threads[i]);
        }
        thread.join();
    }
}

void PlanWorker::Stop()
{
    if (!Busy())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_cancel = true;
    }
    m_wake.notify_all();
    JoinAll();
}

bool PlanWorker::Collect()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_threads.empty() || !m_finished)
            return false;
    }
    JoinAll();
    return true;
}

bool PlanWorker::Wait()
{
    if (!Busy())
        return false;
    JoinAll();
    return true;
}

bool PlanWorker::WaitUntil(std::chrono::steady_clock::time_point deadline)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_threads.empty())
            return false;
        if (!m_wake.wait_until(lock, deadline, [this] { return m_finished; }))
            return false;
    }
    JoinAll();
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
