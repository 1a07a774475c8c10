// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Texts.h"

#include <AnsiText.h>

#include <filesystem>

// Turns game bytes into UTF-8 through the game's own converter, and full paths into ones relative
// to a base folder.
std::string Shown(std::string_view windowsBytes)
{
    return AnsiText::ToQt(windowsBytes).toStdString();
}

std::string Quoted(std::string_view windowsBytes)
{
    return "\"" + Shown(windowsBytes) + "\"";
}

std::string ShownPath(const std::string& base, const std::string& path)
{
    // Works on the text alone, without consulting the disk.
    return std::filesystem::path(path).lexically_relative(base).generic_string();
}
