// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudyBudget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

// Studies that fit go together; one that does not waits for the pixels to be freed, and
// one larger than the whole bound goes alone rather than never.
TEST(StudyBudget_Share, WaitsUntilItsPixelsFitOrNoneIsAtWork)
{
    StudyBudget budget(100);
    auto first = std::make_unique<StudyBudget::Share>(budget, 40);
    {
        const StudyBudget::Share beside(budget, 60);
        EXPECT_EQ(budget.PixelsAtWork(), 100u);
    }
    std::atomic<bool> started{false};
    std::thread waiting([&] {
        const StudyBudget::Share share(budget, 70);
        started = true;
    });
    // However long this takes, the second cannot start while the first holds its share.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(started.load());
    first.reset();
    waiting.join();
    EXPECT_TRUE(started.load());
    EXPECT_EQ(budget.PixelsAtWork(), 0u);
    {
        const StudyBudget::Share alone(budget, 1000);
        EXPECT_EQ(budget.PixelsAtWork(), 1000u);
    }
    EXPECT_EQ(budget.PixelsAtWork(), 0u);
}
