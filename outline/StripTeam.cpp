// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StripTeam.h"

#include <sched.h>

#include <algorithm>
#include <system_error>

// Shares numbered strips of work between helper threads and the calling thread. Run publishes a
// job and a new round number under m_mutex, wakes the helpers, takes strips itself through Work,
// then waits until each helper has reported the round finished. Strips are handed out under that
// same mutex, so an error or a stop is noticed before another one starts. GoOn holds a mutex of
// its own, so a slow check-in does not hold up the handing out.
int UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return std::max(1, CPU_COUNT(&cores));
    // hardware_concurrency may answer 0, hence the floor of 1.
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

StripTeam::StripTeam(CheckIn goOn, int threads) : m_goOn(std::move(goOn))
{
    const int wanted = threads > 0 ? threads : UsableCores();
    // Counts from 1 because the calling thread is one of the team: 4 wanted makes 3 helpers.
    for (int i = 1; i < wanted; ++i) {
        try {
            m_helpers.emplace_back([this] { Help(); });
        } catch (const std::system_error&) {
            // No more threads to be had: the team works with those it has.
            break;
        }
    }
}

StripTeam::~StripTeam()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& helper : m_helpers)
        helper.join();
}

bool StripTeam::GoOn()
{
    const std::lock_guard<std::mutex> lock(m_checkIn);
    if (m_stopped.load(std::memory_order_relaxed))
        return false;
    if (m_goOn && !m_goOn()) {
        m_stopped.store(true, std::memory_order_relaxed);
        return false;
    }
    return true;
}

void StripTeam::Run(int strips, const std::function<void(int)>& work)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_work = &work;
        m_next = 0;
        m_last = strips;
        // Counts helpers, not strips: each one reports back even if it found no strip left, so
        // none can still be using `work` when Run returns.
        m_busy = int(m_helpers.size());
        ++m_round;
    }
    m_wake.notify_all();
    Work();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_busy == 0; });
    m_work = nullptr;
    if (m_error) {
        const std::exception_ptr error = m_error;
        m_error = nullptr;
        std::rethrow_exception(error);
    }
}

void StripTeam::Work()
{
    for (;;) {
        int strip = 0;
        const std::function<void(int)>* work = nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_next >= m_last || m_error || Stopped())
                return;
            strip = m_next++;
            work = m_work;
        }
        try {
            (*work)(strip);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_error)
                m_error = std::current_exception();
        }
    }
}

void StripTeam::Help()
{
    int seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Comparing rounds ignores spurious wake-ups and catches a round published before this
            // thread began to wait.
            m_wake.wait(lock, [&] { return m_quit || m_round != seen; });
            if (m_quit)
                return;
            seen = m_round;
        }
        Work();
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            --m_busy;
        }
        m_done.notify_one();
    }
}
