// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

/// One entry of a package made for a test.
struct MadeEntry
{
    enum Kind
    {
        File,
        Folder,
        Symlink, // bytes: the target
    };
    std::string name;
    std::string bytes;
    Kind kind = File;
};

/// A ZIP written by libarchive, as another program writes one: names marked UTF-8, or
/// in code page 437 without the mark, as Windows writes them.
struct MadePackage
{
    std::vector<MadeEntry> entries;
    bool cp437 = false;
    bool stored = false; // no compression
    std::string passphrase; // encrypts every file when given

    std::string Bytes() const;
    void Write(const std::string& path) const;
};
