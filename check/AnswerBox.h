// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// The characters at the start of an answer (Windows-1252, as the catalogue holds it)
/// that the game's answer box shows whole, at the game's font: the answer's whole length
/// when it fits. The box is measured from the game's own window template.
int AnswerCharactersShown(const std::string& answer);
