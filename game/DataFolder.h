// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <utility>

/// The game's data folder: "Config" under a base. The main dialog makes the game's once,
/// from the working directory; the checker and the editor make one for each folder they
/// read, so two checks of two folders can run at once.
class DataFolder
{
public:
    /// How a name of the data folder was found.
    enum class NameMatch
    {
        Exact, // every part by its own bytes
        Fallback, // only through letter case, Windows-1252 bytes read as UTF-8, or
        // trailing blanks and dots left out
        Missing, // nothing answers to it; the path is the would-be one
        Refused, // absolute, out of the folder, empty, or not a regular file; no path
    };

    struct FoundPath
    {
        std::string path;
        NameMatch match;
    };

    /// The folder Config under this base.
    explicit DataFolder(std::string base = {}) : m_base(std::move(base)) {}

    const std::string& Base() const { return m_base; }

    /// The path of a file of the folder, named as the catalogue names it: `\` and `/`
    /// both separate folders, and where the exact name is missing the name is looked for
    /// as Windows would find it (see FindIn).
    /// A name that is absolute, climbs out of the folder with "..", or resolves to anything
    /// but a regular file (a folder, a FIFO, a device) gives an empty path, which no reader
    /// can open; a plain missing file gives its would-be path.
    std::string PathOf(std::string_view name) const { return PathIn(m_base, name); }

    /// PathOf, saying how the path was found.
    FoundPath Find(std::string_view name) const { return FindIn(m_base, name); }

    /// The working directory as it is now; empty when it cannot be read.
    static std::string CurrentDirectory();

    /// PathOf in the Config folder under this base.
    static std::string PathIn(const std::string& base, std::string_view name);

    /// Find in the Config folder under this base.
    ///
    /// Folders copied from Windows keep Windows' own rules for names, so each part of the
    /// name is looked for as: its exact bytes; its Windows-1252 bytes as the UTF-8 name
    /// they become on Linux; either without the trailing blanks and dots that Windows
    /// ignores; then any of these in other letter case.
    static FoundPath FindIn(const std::string& base, std::string_view name);

private:
    std::string m_base;
};
