// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// What a package may cost. A quiz is ten questions with their pictures and sounds:
/// these leave an honest one room to spare and bound what a crafted one can take.
namespace PackageLimits
{
constexpr std::size_t kEntries = 1000;
constexpr long long kUnpackedBytes = 1LL << 30;
/// An entry may unpack to this many times its stored size, beyond its first megabyte.
constexpr long long kExpansion = 1000;
constexpr long long kFreeBytes = 1LL << 20;
constexpr long long kCatalogueBytes = 1LL << 20;
} // namespace PackageLimits

/// One entry of a package as its headers give it.
struct PackageEntry
{
    std::string name; // UTF-8, as the archive holds it
    std::vector<std::string> parts;
    bool folder = false;
    long long size = -1; // as declared; -1 where the archive does not say
};

/// The package's bytes, read once for its headers and once more to unpack them: an open
/// file, or bytes in memory.
struct ArchiveSource
{
    int fd = -1;
    const void* bytes = nullptr;
    std::size_t size = 0;
};

/// Reads the headers, and every name, kind and declared size in them; on refusal, why,
/// as a clause.
std::string SurveyArchive(const ArchiveSource& source, std::vector<PackageEntry>& entries);

/// What to unpack: each entry's path under the folder, empty for those left out, and
/// the entry that is the catalogue.
struct UnpackPlan
{
    std::vector<std::string> targets;
    std::size_t catalogue = 0;
};

/// Unpacks the surveyed entries into the folder, holding each to what its header said
/// and to the limits as its bytes come; on refusal, why, and the folder holds part.
std::string ExtractArchive(const ArchiveSource& source, const std::vector<PackageEntry>& entries,
                           const UnpackPlan& plan, const std::string& folder);
