// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Disposal.h"

#include <system_error>

// Frees what it is given on a thread started by the first Give. Give queues each item and wakes
// Run, which frees them one at a time, while Drain waits until the queue is empty and nothing is
// in hand. Run heeds m_quit only once the queue is empty, so the join here waits for whatever is
// still queued.
Disposal::~Disposal()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void Disposal::Give(std::shared_ptr<void> thing)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // No thread to be had: let go of it here, as before.
            lock.unlock();
            thing.reset();
            return;
        }
    }
    m_given.push_back(std::move(thing));
    lock.unlock();
    m_wake.notify_one();
}

void Disposal::Drain()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_drained.wait(lock, [this] { return m_given.empty() && !m_busy; });
}

void Disposal::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || !m_given.empty(); });
        if (m_given.empty() && m_quit)
            return;
        std::shared_ptr<void> thing = std::move(m_given.front());
        m_given.pop_front();
        m_busy = true;
        lock.unlock();
        // Runs unlocked, so a slow release does not hold up Give; m_busy keeps Drain waiting
        // although the queue may already be empty.
        thing.reset();
        lock.lock();
        m_busy = false;
        if (m_given.empty())
            m_drained.notify_all();
    }
}
