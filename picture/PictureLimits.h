// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PictureBudget.h"

// Pictures this wide or high, or wider, are never drawn, and so never decoded either: a
// header of a few bytes could otherwise ask the decoder for gigabytes.
constexpr int kMaxSide = 10000;
