// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// A folder of this process's own to unpack a package into: mode 0700, under
/// $XDG_RUNTIME_DIR where there is one, else the temporary folder. It goes with the
/// object; a process that ended before leaves one behind, which the next start removes.
/// The folder is locked while its owner lives, and only an unlocked one is removed.
class PrivateFolder
{
public:
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    /// Empty when no folder could be made.
    const std::string& Path() const { return m_path; }

    /// Where such folders are made.
    static std::string Parent();
    /// Removes the folders left behind by processes that have ended.
    static void RemoveLeftovers();

private:
    std::string m_path;
    int m_lock = -1;
};
