#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// One thread at a time that works something out for the dialog's thread, behind its
/// back: a picture's reveal plan, or the next question's picture.
///
/// Invariants:
/// - at most one task runs; Start first stops the one before;
/// - what a task makes passes to the owner's thread in one place only: once Collect
///   returns true, the thread has ended and been joined, and everything the task wrote is
///   the owner's to read; before that the owner touches nothing the task was given;
/// - after Stop (and after the destructor) no thread of this worker runs any more;
/// - the announcement runs on the worker's thread once the task is done, before the
///   thread ends; it should only post a message to the dialog's thread;
/// - while a StandAside lives, the task waits at its next check-in, for a short while at
///   most, so that the dialog's own drawing has the processor; it never waits while
///   holding anything the dialog's thread needs;
/// - the thread runs at a lower scheduling priority than the dialog's thread.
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
    /// Tells the running task to give up and waits for its thread to end.
    void Stop();
    /// Whether a task was started and has not been collected yet.
    bool Busy() const { return m_thread.joinable(); }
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
    bool GoOn();
    void Run(const Task& task);

    ThreadStarter m_starter;
    std::function<void()> m_announce;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex.
    bool m_cancel = false;
    bool m_finished = false;
    int m_standingAside = 0;
};
