// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StudyBudget.h"

// A share blocks in its constructor until its pixels fit or no study is at work, and its
// destructor gives them back and wakes the waiters.
StudyBudget::Share::Share(StudyBudget& budget, std::uint64_t pixels) : m_budget(budget), m_pixels(pixels)
{
    std::unique_lock<std::mutex> lock(m_budget.m_mutex);
    m_budget.m_freed.wait(lock, [&] {
        return m_budget.m_studies == 0 || m_budget.m_atWork + m_pixels <= m_budget.m_mostPixels;
    });
    m_budget.m_atWork += m_pixels;
    ++m_budget.m_studies;
}

StudyBudget::Share::~Share()
{
    {
        const std::lock_guard<std::mutex> lock(m_budget.m_mutex);
        m_budget.m_atWork -= m_pixels;
        --m_budget.m_studies;
    }
    // Wakes all waiters because each asks for a different amount: a single wake could reach one
    // that still does not fit.
    m_budget.m_freed.notify_all();
}

std::uint64_t StudyBudget::PixelsAtWork() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_atWork;
}

StudyBudget& SharedStudyBudget()
{
    static StudyBudget budget(100'000'000);
    return budget;
}
