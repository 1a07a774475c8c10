// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the system says of the file at a path without reading it: which file it is, its
/// size and the times of its last write and last change. A write, a truncation or a file
/// renamed over the path changes the change time to the moment it happens, and no call
/// sets that time back.
struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    /// The file's stamp, following links; nothing when it cannot be had.
    static std::optional<FileStamp> Of(const std::string& path);
    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

/// Confirms that a file still holds the bytes read from it, reading them all only until
/// its stamp can stand for them. A stamp stands for the bytes when it was the same before
/// and after a full reading that found them, and the file's last change lay at least
/// `settled` before that reading began: any change since then has a later change time,
/// and so another stamp. A file changed just before it was read could be changed again
/// within the same tick of the system's clock, keeping its stamp: its bytes are read at
/// every confirmation until it has settled.
class FileConfirmation
{
public:
    static constexpr std::chrono::seconds kSettled{2};

    explicit FileConfirmation(std::chrono::nanoseconds settled = kSettled) : m_settled(settled) {}

    /// Whether the file at `path` holds exactly `bytes`.
    bool Holds(const std::string& path, const std::vector<unsigned char>& bytes);

private:
    std::chrono::nanoseconds m_settled;
    // The stamp that stands for these bytes, and the bytes it stands for.
    std::optional<FileStamp> m_stamp;
    const unsigned char* m_bytes = nullptr;
    std::size_t m_size = 0;
};
