// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

struct DialogControl;
struct DialogTemplate;

/// How many characters at the start of `text` a single-line edit box of the dialog shows
/// whole: the box's width from the dialog units of the template's font, less its frame
/// and the edit's own margins, as the box stands once its text is set (the start shown).
/// Measured only where the application of widgets runs (the whole text otherwise), and
/// first from its thread.
int CharactersShown(const DialogTemplate& dialog, const DialogControl& box, const QString& text);
