// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

/// One thread at a time that works something out for the dialog's thread, behind its
/// back: a picture's reveal plan, or the next question's picture and then its plan.
///
/// Invariants:
/// - at most one task runs; Start first stops the ones before; tasks started together
///   run one after another, each on a thread of its own that the one before makes as it
///   ends, so that the owner's thread need not hand one task's work on to the next;
/// - what the tasks make passes to the owner's thread in one place only: once Collect
///   returns true, the threads have ended and been joined, and everything the tasks wrote
///   is the owner's to read; before that the owner touches nothing the tasks were given,
///   except what TasksDone hands over;
/// - after Stop (and after the destructor) no thread of this worker runs any more;
/// - the announcement runs on the worker's thread once the task is done, before the
///   thread ends; it should only post a message to the dialog's thread;
/// - while a StandAside lives, the task waits at its next check-in, for a short while at
///   most, so that the dialog's own drawing has the processor; it never waits while
///   holding anything the dialog's thread needs;
/// - every thread runs at a lower scheduling priority than the dialog's thread, the same
///   for each.
class PlanWorker
{
public:
    /// Called by a task every little while: false once it should give up.
    using CheckIn = std::function<bool()>;
    using Task = std::function<void(const CheckIn& goOn)>;
    /// Makes the thread; std::thread's own unless a test stands in for it.
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    explicit PlanWorker(ThreadStarter starter = {});
    ~PlanWorker();
    PlanWorker(const PlanWorker&) = delete;
    PlanWorker& operator=(const PlanWorker&) = delete;

    /// What to call, on the worker's thread, when a task is done.
    void SetAnnouncement(std::function<void()> announce);
    /// Runs the task on a thread of its own. False when no thread could be made: the
    /// task never runs and the worker stays idle.
    bool Start(Task task);
    /// Runs the tasks one after another, each on a thread of its own; false as above for
    /// the first. Where no thread can be made for a later one, the work ends there.
    bool Start(std::vector<Task> tasks);
    /// How many of the tasks started together are done. What a task that is done wrote
    /// may be read from here on, as the later tasks only read it, and whatever they
    /// never touch again may be taken.
    int TasksDone();
    /// Tells the running task to give up and waits for its thread to end.
    void Stop();
    /// Whether a task was started and has not been collected yet.
    bool Busy();
    /// The one hand-over: true when a task had finished, its thread now joined.
    bool Collect();
    /// Waits for the running task to finish on its own, then collects it.
    bool Wait();
    /// The same, waiting no later than the deadline: false, with the task still running
    /// (or none started), when it passed.
    bool WaitUntil(std::chrono::steady_clock::time_point deadline);

    /// While alive, the running task waits at its check-ins.
    class StandAside
    {
    public:
        explicit StandAside(PlanWorker& worker);
        ~StandAside();
        StandAside(const StandAside&) = delete;
        StandAside& operator=(const StandAside&) = delete;

    private:
        PlanWorker& m_worker;
    };

private:
    using Tasks = std::shared_ptr<const std::vector<Task>>;
    bool GoOn();
    void Run(const Tasks& tasks, std::size_t index);
    // Makes the thread of task `index`; false when none could be made. Under m_mutex, so
    // that the threads are kept in the order they run.
    bool StartThread(const Tasks& tasks, std::size_t index);
    void JoinAll();

    ThreadStarter m_starter;
    // The nice value of the thread that made the worker, the dialog's.
    int m_ownerPriority;
    std::function<void()> m_announce;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex.
    std::vector<std::thread> m_threads;
    bool m_cancel = false;
    bool m_finished = false;
    int m_done = 0;
    int m_standingAside = 0;
};
