// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>

/// The colours of the editor, all taken from the desktop's palette, whatever it is (the
/// default, a dark or a high-contrast one), and made readable: every text at least 4.5:1
/// against its ground, every control's outline at least 3:1.

/// The contrast ratio of two colours, from 1 (the same) to 21 (black on white), as the
/// accessibility guidelines measure it.
double ContrastRatio(const QColor& a, const QColor& b);
/// The colour moved from `colour` towards `away`'s opposite, as little as gives `ratio`
/// against `ground` (or as far as black or white go).
QColor WithContrast(const QColor& colour, const QColor& ground, double ratio);
/// The palette with each text role readable on its ground, and the selection's ground
/// dark (or light) enough for its text; what already reads well is kept.
QPalette ReadablePalette(QPalette palette);
/// The outline that tells a control from the window and from a field's ground.
QColor OutlineColour(const QPalette& palette);
/// The ground of a field marked for the author's attention: a tint of the selection's
/// colour on the field's own ground, on which its text still reads.
QColor MarkedGround(const QPalette& palette);

/// Makes the application's palette readable now and whenever the desktop changes it, and
/// draws the controls' outlines in OutlineColour. Called once, by the window.
void MakeReadable();
