// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <StartMeasure.h>

#include <QString>

/// The start told to the author in a line: where the first outline shows and how much of
/// it shows at 300.
QString StartText(const StartMeasure& start);

/// A share as a percentage with its article, as a sentence says it: "il 10%", "l'8%",
/// "meno dell'1%" for a share that rounds to nothing.
QString PercentWithArticle(double share);
