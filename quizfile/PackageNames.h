// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The names a package's entries may have, and how they compare.
namespace PackageNames
{
/// Why the entry's name may not be unpacked (it climbs out, is absolute, names a drive
/// or holds a backslash), as a clause naming it; empty when it may.
std::string Refusal(const std::string& name);

/// The name's folder parts and file name, without empty and "." parts.
std::vector<std::string> Parts(const std::string& name);

/// The parts joined by "/".
std::string Joined(const std::vector<std::string>& parts, std::size_t from = 0);

/// The name as a file system blind to letter case sees it: ASCII and Latin-1 letters
/// in small letters, so that "Caffè.jpg" and "CAFFÈ.JPG" are one.
std::string Folded(std::string_view name);

/// The name is that of an archive (a ZIP, a 7z, a tarball ...), by its ending.
bool NamesArchive(const std::string& name);

/// The bytes begin as an archive or a compressed stream does.
bool StartsAsArchive(const void* bytes, std::size_t size);

/// The name as a message quotes it.
std::string Quoted(const std::string& name);
} // namespace PackageNames
