// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// A quiz in one file, played from a private folder that it is unpacked into and that
/// goes when the program ends.
namespace PackagePlace
{
/// The path names a package: a file whose name ends in .sagomario or .zip.
bool IsPackage(const std::string& path);
/// Unpacks the package, after removing what earlier runs that ended abruptly left, and
/// gives the folder that holds its Config; empty when refused, with why in Refusal().
std::string Unpack(const std::string& package);
/// Why the last package was refused, as one Windows-1252 sentence naming the file and
/// the cause; empty when none was.
const std::string& Refusal();
} // namespace PackagePlace
