// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreviewStart.h"

#include <cmath>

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
