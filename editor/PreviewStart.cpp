// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreviewStart.h"

#include "OutlinePreview.h"

#include <OutlineStudy.h>
#include <QuizNotions.h>

#include <cmath>

StartMeasure MeasureStart(OutlinePreview& preview, cv::Size area)
{
    StartMeasure measure;
    const cv::Rect shown(cv::Point(), area);
    // Down the slider from the top, as the player goes, until the first pixel lights up.
    for (int t = kTopThreshold; t >= 0 && measure.firstShownAt < 0; --t) {
        const int lit = LitPixels(preview.At(t)(shown));
        if (t == kTopThreshold)
            measure.litAt300 = lit;
        if (lit > 0)
            measure.firstShownAt = t;
    }
    measure.litAt0 = LitPixels(preview.At(0)(shown));
    // The player starts at the top: the preview does too.
    preview.At(kTopThreshold);
    return measure;
}

QString StartText(const StartMeasure& start)
{
    if (start.firstShownAt < 0)
        return QStringLiteral("Nessun contorno, a nessun livello d'aiuto");
    if (start.StartsBlack())
        return QStringLiteral("Primo contorno a %1: a 300 l'area è nera").arg(start.firstShownAt);
    const QString shown = QStringLiteral("Primo contorno a 300, dove se ne vede il %1% (%2 pixel)")
                              .arg(std::lround(100 * start.ShareAt300()))
                              .arg(start.litAt300);
    return start.StartsWell() ? shown : shown + QStringLiteral(": l'area pare quasi nera");
}
