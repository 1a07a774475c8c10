// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreviewStart.h"

#include <cmath>

// Puts a measured start into one Italian sentence: StartText takes the first case that fits, and
// PercentWithArticle gives it the share with the right article.
QString PercentWithArticle(double share)
{
    const long percent = std::lround(100 * share);
    // A share of 0.004 rounds to 0 yet something shows, so it reads "meno dell'1%"; only a true
    // zero reads "lo 0%".
    if (percent == 0)
        return share > 0 ? QStringLiteral("meno dell'1%") : QStringLiteral("lo 0%");
    // "l'" before the numbers said with a vowel first: uno, otto, undici, ottanta…
    const bool vowel = percent == 1 || percent == 8 || percent == 11 || (percent >= 80 && percent <= 89);
    return (vowel ? QStringLiteral("l'%1%") : QStringLiteral("il %1%")).arg(percent);
}

QString StartText(const StartMeasure& start)
{
    // A negative level means no outline at all, and leaves here before it could be printed as a
    // threshold.
    if (start.firstShownAt < 0)
        return QStringLiteral("Nessun contorno, a nessun livello d'aiuto");
    if (start.StartsBlack())
        return QStringLiteral("Primo contorno a %1: a 300 l'area è nera").arg(start.firstShownAt);
    const QString shown = QStringLiteral("Primo contorno a 300, dove se ne vede %1 (%2 pixel)")
                              .arg(PercentWithArticle(start.ShareAt300()))
                              .arg(start.litAt300);
    // Tested before StartsWell, so that dark colours are named as the reason.
    if (start.StartsDark())
        return shown + QStringLiteral(": solo in colori molto scuri, l'area pare quasi nera");
    return start.StartsWell() ? shown : shown + QStringLiteral(": l'area pare quasi nera");
}
