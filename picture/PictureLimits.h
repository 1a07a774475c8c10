// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PictureBudget.h"

// Pictures this wide or high, or wider, are never drawn, and so never decoded either: a
// header of a few bytes could otherwise ask the decoder for gigabytes.
constexpr int kMaxSide = 10000;

// The largest picture a reader lets through: the game's own unless a program makes
// copies of larger ones. What each pixel may cost stays the budget's either way.
struct PictureBounds
{
    int side = kMaxSide;
    std::uint64_t pixels = kMaxPixels;
};
