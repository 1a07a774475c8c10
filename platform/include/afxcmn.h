// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The framework's classes of the common controls.

#include "CSliderCtrl.h"
#include "commctrl.h"
