// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <StartMeasure.h>

#include <QString>

class OutlinePreview;

/// How the question starts, read from a prepared preview: the slider stepped down from
/// 300 on the plan already made, with no new pass over the picture. Off the window's
/// thread, before the preview is handed to it.
StartMeasure MeasureStart(OutlinePreview& preview, cv::Size area);

/// The start told to the author in a line: where the first outline shows and how much of
/// it shows at 300.
QString StartText(const StartMeasure& start);
