// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

class Findings;

/// The question (from 0) a line (from 1) of a text belongs to, for the catalogue.
using QuestionOfLine = std::optional<int> (*)(int line);

/// What the game's text reader meets in a text file that changes what the player reads:
/// a byte-order mark that is not dropped, characters of a UTF-8 file that Windows-1252
/// lacks, a Ctrl-Z before the end, a NUL byte. `file`: as the author finds it. Each finding
/// belongs to the question of its line when `questionOf` tells one.
void CheckTextEncoding(const std::string& path, const std::string& file, Findings& findings,
                       QuestionOfLine questionOf = nullptr);

/// The warning for a data file found only through the Windows fallbacks of its name.
std::string FoundOnlyAs(const std::string& name);
