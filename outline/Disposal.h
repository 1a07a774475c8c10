// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

/// A thread of its own that lets go of what it is given: a camera photo's picture and
/// plan are hundreds of megabytes, and handing them back to the system costs the dialog's
/// thread tens of milliseconds at GO.
///
/// Invariants:
/// - what is given is let go of on the disposal's thread, in the order given, or on the
///   giver's own when no thread can be made;
/// - once Drain returns, everything given before it has been let go of;
/// - the destructor lets go of everything still given and ends the thread.
class Disposal
{
public:
    Disposal() = default;
    ~Disposal();
    Disposal(const Disposal&) = delete;
    Disposal& operator=(const Disposal&) = delete;

    /// Takes the thing over, to let go of it off this thread.
    template <typename Thing>
    void Take(Thing&& thing)
    {
        Give(std::make_shared<std::decay_t<Thing>>(std::forward<Thing>(thing)));
    }
    /// Waits until everything given has been let go of: before what would add up with it.
    void Drain();

private:
    void Give(std::shared_ptr<void> thing);
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_drained;
    // Guarded by m_mutex.
    std::deque<std::shared_ptr<void>> m_given;
    bool m_busy = false;
    bool m_quit = false;
    std::thread m_thread;
};
