// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <vector>

/// A fresh folder of its own under the system's temporary folder, removed with
/// everything in it when the object goes.
class TempFolder
{
public:
    /// The folder's name starts with the prefix and ends in a unique part.
    explicit TempFolder(const std::string& prefix = "sagomario-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    std::string Path(const std::string& name) const { return (m_root / name).string(); }
    /// Writes the bytes as they are (no line-end translation), making the folders on the
    /// way; returns the file's path.
    std::string WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) const;
    std::string WriteText(const std::string& name, const std::string& bytes) const;

private:
    std::filesystem::path m_root;
};
