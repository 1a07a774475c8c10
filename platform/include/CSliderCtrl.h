// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CWnd.h"

/// The trackbar control.
class CSliderCtrl : public CWnd
{
public:
    /// Sets the lowest and highest position; the thumb is redrawn only with redraw.
    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
};
