// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>

/// The points of a save at which it may fail; tests make it fail at each.
enum class SaveStep
{
    Backup, ///< the previous catalogue copied aside
    Written, ///< the new bytes written and flushed to the temporary file
    Rename, ///< just before the temporary file takes the catalogue's name
};

/// Why a file operation failed, in Italian, from its error number; empty for none.
std::string ErrorCause(int error);

/// Why the folder's files cannot be written there (Italian); empty when they can.
std::string UnwritableFolder(const std::string& folder);

/// The previous catalogue, kept beside it at every save: "Config.txt.bak".
std::string BackupPath(const std::string& catalogue);

/// Writes the catalogue atomically: the previous file is first copied to its backup,
/// then the bytes go to a temporary file beside it, flushed to the disk, which is then
/// renamed over the catalogue. A failure at any point, a disk full, a read-only folder
/// or the program killed, leaves the previous catalogue whole. `goOn`, when given, is
/// asked at each step and a false fails the save there. Empty on success, otherwise why
/// (UTF-8, Italian), with the cause the system gave.
std::string SaveCatalogue(const std::string& catalogue, const std::string& bytes,
                          const std::function<bool(SaveStep)>& goOn = {});
