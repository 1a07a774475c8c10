// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlanWorker.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

namespace
{

int PriorityOfThisThread()
{
    return ::getpriority(PRIO_PROCESS, id_t(::gettid()));
}

std::thread NoThread(std::function<void()>)
{
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

} // namespace

TEST(PlanWorker_Task, RunsBehindTheCallerAtALowerPriorityAndIsAnnouncedOnce)
{
    PlanWorker worker;
    std::promise<std::thread::id> announced;
    std::atomic<int> announcements{0};
    worker.SetAnnouncement([&] {
        if (++announcements == 1)
            announced.set_value(std::this_thread::get_id());
    });
    int priority = 0;
    std::thread::id ranOn;
    ASSERT_TRUE(worker.Start([&](const PlanWorker::CheckIn& goOn) {
        ranOn = std::this_thread::get_id();
        priority = PriorityOfThisThread();
        EXPECT_TRUE(goOn());
    }));
    EXPECT_TRUE(worker.Busy());
    const std::thread::id announcer = announced.get_future().get();
    // Announced before the thread ends: the hand-over follows.
    ASSERT_TRUE(worker.Wait());
    EXPECT_FALSE(worker.Busy());
    EXPECT_FALSE(worker.Collect()) << "handed over once";
    EXPECT_EQ(announcements.load(), 1);
    EXPECT_EQ(announcer, ranOn);
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_GT(priority, PriorityOfThisThread());
}

TEST(PlanWorker_Task, CollectedOnlyOnceFinished)
{
    PlanWorker worker;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> finished;
    worker.SetAnnouncement([&] { finished.set_value(); });
    ASSERT_TRUE(worker.Start([released](const PlanWorker::CheckIn&) { released.wait(); }));
    EXPECT_FALSE(worker.Collect()) << "still at work";
    EXPECT_TRUE(worker.Busy());
    // A wait with a deadline ends at it, the task still running.
    EXPECT_FALSE(worker.WaitUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(20)));
    EXPECT_TRUE(worker.Busy());
    release.set_value();
    finished.get_future().wait();
    EXPECT_TRUE(worker.Collect());
    EXPECT_FALSE(worker.Busy());
    EXPECT_FALSE(worker.WaitUntil(std::chrono::steady_clock::now() + std::chrono::hours(1)))
        << "nothing to wait for";
}

// A wait with a deadline far off ends as soon as the task does, and collects it.
TEST(PlanWorker_Task, AWaitWithADeadlineEndsWithTheTask)
{
    PlanWorker worker;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    ASSERT_TRUE(worker.Start([released](const PlanWorker::CheckIn&) { released.wait(); }));
    std::thread releaser([&release] { release.set_value(); });
    EXPECT_TRUE(worker.WaitUntil(std::chrono::steady_clock::now() + std::chrono::hours(1)));
    EXPECT_FALSE(worker.Busy());
    releaser.join();
}

// Stop, a new Start and the destructor each give a running task up at its next
// check-in and wait for its thread; a task that throws still ends.
TEST(PlanWorker_Stop, GivesTheRunningTaskUp)
{
    const struct
    {
        const char* what;
        std::function<void(std::unique_ptr<PlanWorker>&)> end;
    } cases[] = {
        {"Stop", [](std::unique_ptr<PlanWorker>& worker) { worker->Stop(); }},
        {"another Start",
         [](std::unique_ptr<PlanWorker>& worker) { worker->Start([](const PlanWorker::CheckIn&) {}); }},
        {"the destructor", [](std::unique_ptr<PlanWorker>& worker) { worker.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto worker = std::make_unique<PlanWorker>();
        std::promise<void> running;
        std::atomic<bool> gaveUp{false};
        ASSERT_TRUE(worker->Start([&](const PlanWorker::CheckIn& goOn) {
            running.set_value();
            while (goOn()) {}
            gaveUp = true;
        }));
        running.get_future().wait();
        c.end(worker);
        EXPECT_TRUE(gaveUp.load());
        if (worker)
            worker->Wait();
    }
    PlanWorker worker;
    ASSERT_TRUE(worker.Start([](const PlanWorker::CheckIn&) { throw std::bad_alloc(); }));
    EXPECT_TRUE(worker.Wait());
}

// Standing aside ends with the guard, even when it is left by an exception: a task
// that checks in many times afterwards is never held, and Stop still gets through.
TEST(PlanWorker_StandAside, EndsWithItsGuard)
{
    PlanWorker worker;
    try {
        const PlanWorker::StandAside aside(worker);
        throw std::runtime_error("drawing failed");
    } catch (const std::runtime_error&) {
    }
    std::promise<void> checkedIn;
    ASSERT_TRUE(worker.Start([&](const PlanWorker::CheckIn& goOn) {
        for (int i = 0; i < 1000; ++i)
            EXPECT_TRUE(goOn());
        checkedIn.set_value();
    }));
    // Held at every check-in, a thousand of them would take minutes.
    EXPECT_EQ(checkedIn.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready);
    worker.Wait();
}

TEST(PlanWorker_NoThread, LeavesTheWorkerIdleAndTheTaskUnrun)
{
    PlanWorker worker(NoThread);
    bool ran = false;
    EXPECT_FALSE(worker.Start([&](const PlanWorker::CheckIn&) { ran = true; }));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(worker.Busy());
    EXPECT_FALSE(worker.Collect());
    EXPECT_FALSE(worker.Wait());
    worker.Stop();
}

// Tasks started together run one after another, each on a thread of its own made by the
// one before, announced once at the end; what a task wrote is handed over as it is done.
TEST(PlanWorker_Tasks, RunInTurnAndHandOverAsEachIsDone)
{
    PlanWorker worker;
    std::atomic<int> announcements{0};
    worker.SetAnnouncement([&] { ++announcements; });
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    int first = 0;
    std::thread::id firstOn, secondOn;
    int firstPriority = 0, secondPriority = 0;
    std::vector<PlanWorker::Task> tasks;
    tasks.push_back([&](const PlanWorker::CheckIn&) {
        firstOn = std::this_thread::get_id();
        firstPriority = PriorityOfThisThread();
        first = 42;
    });
    tasks.push_back([&, released](const PlanWorker::CheckIn&) {
        secondOn = std::this_thread::get_id();
        secondPriority = PriorityOfThisThread();
        released.wait();
    });
    ASSERT_TRUE(worker.Start(std::move(tasks)));
    for (int i = 0; i < 30000 && worker.TasksDone() < 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(worker.TasksDone(), 1);
    EXPECT_EQ(first, 42) << "the first task's work, read while the second runs";
    EXPECT_FALSE(worker.Collect()) << "the second still at work";
    EXPECT_EQ(announcements.load(), 0);
    release.set_value();
    EXPECT_TRUE(worker.Wait());
    EXPECT_EQ(worker.TasksDone(), 2);
    EXPECT_EQ(announcements.load(), 1);
    EXPECT_NE(firstOn, secondOn);
    EXPECT_GT(firstPriority, PriorityOfThisThread());
    EXPECT_EQ(secondPriority, firstPriority) << "made by the first, as far below the owner";
    EXPECT_FALSE(worker.Busy());
}

// Stopped during the first task, the worker starts no later one; where no thread can be
// made for a later one, the work ends there and is collected all the same.
TEST(PlanWorker_Tasks, NoLaterTaskAfterStopOrWithoutAThread)
{
    for (const bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "stopped" : "no thread for the second");
        std::atomic<int> threads{0};
        PlanWorker worker([&](std::function<void()> body) -> std::thread {
            if (threads++ > 0 && !stopped)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(body));
        });
        std::atomic<bool> secondRan{false};
        std::vector<PlanWorker::Task> tasks;
        tasks.push_back([](const PlanWorker::CheckIn& goOn) {
            while (goOn())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        tasks.push_back([&](const PlanWorker::CheckIn&) { secondRan = true; });
        if (!stopped) {
            tasks[0] = [](const PlanWorker::CheckIn&) {};
        }
        ASSERT_TRUE(worker.Start(std::move(tasks)));
        if (stopped)
            worker.Stop();
        else
            EXPECT_TRUE(worker.Wait());
        EXPECT_FALSE(secondRan.load());
        EXPECT_EQ(worker.TasksDone(), 1);
        EXPECT_FALSE(worker.Busy());
    }
}
