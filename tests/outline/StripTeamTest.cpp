// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StripTeam.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{

// Work that checks in every few steps of each strip, as the levels' strips do.
void CheckingWork(StripTeam& team, int strips, std::vector<int>& ran)
{
    team.Run(strips, [&](int i) {
        for (int step = 0; step < 5; ++step)
            if (!team.GoOn())
                return;
        ran[std::size_t(i)] += 1;
    });
}

} // namespace

// Every strip once, the check-in called one thread at a time and as often whatever the
// threads: a worker's count of check-ins, or its point of giving up, stays the same.
TEST(StripTeam_Run, EachStripOnceAndTheCheckInsAlike)
{
    int expected = -1;
    for (int threads : {1, 2, 3, 8}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        int calls = 0; // no lock: the team calls one at a time
        StripTeam team(
            [&] {
                ++calls;
                return true;
            },
            threads);
        EXPECT_EQ(team.Threads(), threads);
        std::vector<int> ran(40, 0);
        CheckingWork(team, 40, ran);
        CheckingWork(team, 0, ran);
        EXPECT_EQ(ran, std::vector<int>(40, 1));
        if (expected < 0)
            expected = calls;
        EXPECT_EQ(calls, expected);
        EXPECT_FALSE(team.Stopped());
    }
    EXPECT_EQ(expected, 40 * 5);
}

// Given up at a check-in: never called again, every thread told, no strip started after.
TEST(StripTeam_Run, GivenUpOnceForAll)
{
    std::atomic<int> started{0};
    int calls = 0;
    StripTeam team(
        [&] {
            ++calls;
            return calls < 7;
        },
        4);
    std::vector<int> ran(100, 0);
    team.Run(100, [&](int) {
        ++started;
        while (team.GoOn()) {}
    });
    EXPECT_TRUE(team.Stopped());
    EXPECT_EQ(calls, 7);
    EXPECT_LE(started.load(), 7) << "only strips that began before the stop";
    team.Run(10, [&](int) { ++started; });
    EXPECT_LE(started.load(), 7);
    EXPECT_FALSE(team.GoOn());
    EXPECT_EQ(calls, 7);
}

// A strip's exception comes back on the calling thread; the team works on after it.
TEST(StripTeam_Run, PassesAStripsExceptionBack)
{
    StripTeam team([] { return true; }, 3);
    EXPECT_THROW(team.Run(30,
                          [](int i) {
                              if (i == 11)
                                  throw std::runtime_error("out of memory, say");
                          }),
                 std::runtime_error);
    std::atomic<int> ran{0};
    team.Run(30, [&](int) { ++ran; });
    EXPECT_EQ(ran.load(), 30);
}

// The helpers run at the calling thread's priority: a worker's lowered one.
TEST(StripTeam_Threads, AtTheCallersPriority)
{
    std::thread worker([] {
        const int lowered = ::getpriority(PRIO_PROCESS, id_t(::gettid())) + 3;
        ASSERT_EQ(::setpriority(PRIO_PROCESS, id_t(::gettid()), lowered), 0);
        StripTeam team([] { return true; }, 4);
        std::mutex mutex;
        std::set<int> priorities;
        std::set<pid_t> threads;
        team.Run(64, [&](int) {
            const std::lock_guard<std::mutex> lock(mutex);
            priorities.insert(::getpriority(PRIO_PROCESS, id_t(::gettid())));
            threads.insert(::gettid());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        });
        EXPECT_EQ(priorities, std::set<int>{lowered});
        EXPECT_GT(threads.size(), 1u) << "the strips shared out";
    });
    worker.join();
}

TEST(StripTeam_Threads, AsManyAsTheUsableCoresUnlessTold)
{
    EXPECT_EQ(StripTeam([] { return true; }).Threads(), UsableCores());
    EXPECT_GE(UsableCores(), 1);
}
