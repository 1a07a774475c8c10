// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

/// Bounds the pixels of the pictures studied at once, and with them the memory the
/// studies hold: a camera photo's decoded pixels and its levels weigh seven bytes a pixel
/// while it is studied. A study waits until its pixels fit beside those at work, or until
/// none is at work, so that a picture larger than the bound is still studied, alone.
/// Safe to use from several threads.
class StudyBudget
{
public:
    explicit StudyBudget(std::uint64_t mostPixels) : m_mostPixels(mostPixels) {}

    /// Holds its pixels from the budget while it lives.
    class Share
    {
    public:
        Share(StudyBudget& budget, std::uint64_t pixels);
        ~Share();
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

    private:
        StudyBudget& m_budget;
        std::uint64_t m_pixels;
    };

    std::uint64_t PixelsAtWork() const;

private:
    std::uint64_t m_mostPixels;
    std::uint64_t m_atWork = 0;
    int m_studies = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_freed;
};

/// The process's own: two 50-megapixel photos at once, four of 24, eight of 12.
StudyBudget& SharedStudyBudget();
