// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QuizNotions.h"

#include <cstddef>
#include <cstdint>

// The help slider's thresholds, and outline pixels as the reveal order lists them.

/// The highest help threshold; a pixel's reveal level runs from -1 (never shown) to this.
constexpr int kTopLevel = kTopThreshold;
/// Tables indexed by threshold hold one entry past the top: how many pixels show above it (none).
constexpr std::size_t kLevelTableSize = kTopLevel + 2;

/// A pixel packed into 32 bits, x in the low bits: pictures are below 2^14 a side.
constexpr int kPixelShift = 14;
constexpr std::uint32_t kPixelXMask = (1u << kPixelShift) - 1;
constexpr int kLargestPackedSide = 1 << kPixelShift;

constexpr std::uint32_t PackPixel(int x, int y)
{
    return (std::uint32_t(y) << kPixelShift) | std::uint32_t(x);
}
constexpr int PixelX(std::uint32_t pixel)
{
    return int(pixel & kPixelXMask);
}
constexpr int PixelY(std::uint32_t pixel)
{
    return int(pixel >> kPixelShift);
}
