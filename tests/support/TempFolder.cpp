// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

// Makes a uniquely named folder under the system's temporary directory, writes files into it on
// request and deletes it all with the object. WriteBytes goes through WriteText.
TempFolder::TempFolder(const std::string& prefix)
{
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in the string's own buffer, so pattern holds the real path only
    // after this call.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    m_root = pattern;
}

TempFolder::~TempFolder()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code error;
    fs::remove_all(m_root, error);
}

std::string TempFolder::WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) const
{
    return WriteText(name, std::string(bytes.begin(), bytes.end()));
}

std::string TempFolder::WriteText(const std::string& name, const std::string& bytes) const
{
    const fs::path path = m_root / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path.string();
}
