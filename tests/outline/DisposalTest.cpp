// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Disposal.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace
{

// Says on which thread, and in which turn, it was let go of.
struct Told
{
    std::mutex* mutex;
    std::vector<std::pair<int, std::thread::id>>* gone;
    int turn;
    Told(std::mutex& m, std::vector<std::pair<int, std::thread::id>>& g, int t) : mutex(&m), gone(&g), turn(t)
    {
    }
    Told(Told&& other) noexcept : mutex(other.mutex), gone(other.gone), turn(other.turn)
    {
        other.gone = nullptr;
    }
    ~Told()
    {
        if (gone == nullptr)
            return;
        const std::lock_guard<std::mutex> lock(*mutex);
        gone->emplace_back(turn, std::this_thread::get_id());
    }
};

} // namespace

// What is given goes on the disposal's thread, in turn; Drain waits for all of it, and
// the destructor lets go of whatever is still given.
TEST(Disposal_Take, LetsGoOffTheGiversThreadInTurn)
{
    std::mutex mutex;
    std::vector<std::pair<int, std::thread::id>> gone;
    {
        Disposal disposal;
        for (int turn = 0; turn < 50; ++turn)
            disposal.Take(Told(mutex, gone, turn));
        disposal.Drain();
        {
            const std::lock_guard<std::mutex> lock(mutex);
            ASSERT_EQ(gone.size(), 50u);
            for (int turn = 0; turn < 50; ++turn) {
                EXPECT_EQ(gone[std::size_t(turn)].first, turn);
                EXPECT_NE(gone[std::size_t(turn)].second, std::this_thread::get_id());
            }
        }
        for (int turn = 50; turn < 60; ++turn)
            disposal.Take(Told(mutex, gone, turn));
    }
    EXPECT_EQ(gone.size(), 60u) << "nothing left behind";
    Disposal unused;
    unused.Drain();
}
