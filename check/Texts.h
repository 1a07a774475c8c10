// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

/// Windows-1252 bytes of the data folder as UTF-8 for the terminal, converted as the
/// game converts them for the screen.
std::string Shown(std::string_view windowsBytes);
/// The same, in double quotes.
std::string Quoted(std::string_view windowsBytes);
/// A path of the data folder as the author finds it under the checked folder.
std::string ShownPath(const std::string& base, const std::string& path);
