// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>

/// A quiz in one file: a ZIP archive, `.sagomario` or `.zip`, that holds the quiz's
/// Config folder at its root, inside one top folder, or as its own content (Config.txt
/// at the root). Names are UTF-8 where the archive says so, else code page 437.
namespace QuizPackage
{
/// The name is a package's: it ends in .sagomario or .zip, in any letter case.
bool IsPackageName(const std::string& path);

/// What unpacking gave.
struct Unpacked
{
    /// Empty when the quiz was unpacked; else why not, in Italian, as a clause for
    /// "Il quiz non si apre: ...".
    std::string refusal;
    /// The archive's folder that holds the quiz's Config folder, with its "/"; empty at
    /// the root.
    std::string top;
    /// The archive holds the Config folder's content at its root.
    bool contentAtRoot = false;
    /// The Config folder's name as the archive spells it, where it has one.
    std::string config = "Config";

    /// A file of the unpacked folder ("Config/Config.txt") named as the archive holds it.
    std::string ArchiveName(const std::string& unpacked) const;
};

/// Unpacks the package into the folder, which exists and is empty: its Config folder
/// lands in the folder, whatever the archive's layout. A package that is refused
/// leaves the folder empty.
Unpacked Unpack(const std::string& package, const std::string& folder);
/// The same, from bytes in memory.
Unpacked UnpackBytes(const void* bytes, std::size_t size, const std::string& folder);

/// Writes the quiz whose Config folder is in base as a package, with Config at its
/// root and names in UTF-8: complete, or not at all, as the file is renamed into place
/// only when written. Empty on success; else why not, as a clause.
std::string Pack(const std::string& base, const std::string& package);
} // namespace QuizPackage
