// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

class Findings;

/// What the game's text reader meets in a text file that changes what the player reads:
/// a byte-order mark that is not dropped, characters of a UTF-8 file that Windows-1252
/// lacks, a Ctrl-Z before the end, a NUL byte. `file`: as the author finds it.
void CheckTextEncoding(const std::string& path, const std::string& file, Findings& findings);

/// The warning for a data file found only through the Windows fallbacks of its name.
std::string FoundOnlyAs(const std::string& name);
