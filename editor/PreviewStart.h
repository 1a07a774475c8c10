// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <StartMeasure.h>

#include <QString>

/// The start told to the author in a line: where the first outline shows and how much of
/// it shows at 300.
QString StartText(const StartMeasure& start);
