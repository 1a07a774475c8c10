// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FileStamp.h"

#include "PictureBytes.h"

#include <sys/stat.h>

#include <ctime>

namespace
{

std::int64_t Nanoseconds(const timespec& time)
{
    // Widened before multiplying, so the product is 64-bit: 2 s and 5 ns give 2'000'000'005.
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// The wall clock, which the system's change times are taken from.
std::int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

} // namespace

std::optional<FileStamp> FileStamp::Of(const std::string& path)
{
    struct stat status
    {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    FileStamp stamp;
    stamp.device = std::uint64_t(status.st_dev);
    stamp.inode = std::uint64_t(status.st_ino);
    stamp.size = std::int64_t(status.st_size);
    stamp.modifiedNs = Nanoseconds(status.st_mtim);
    stamp.changedNs = Nanoseconds(status.st_ctim);
    return stamp;
}

bool FileStamp::operator==(const FileStamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size &&
           modifiedNs == other.modifiedNs && changedNs == other.changedNs;
}

bool FileConfirmation::Holds(const std::string& path, const std::vector<unsigned char>& bytes)
{
    // Compares address and length, not contents: the caller must not alter the buffer in place
    // between calls.
    const bool sameBytes = m_bytes == bytes.data() && m_size == bytes.size();
    const std::optional<FileStamp> before = FileStamp::Of(path);
    if (m_stamp && sameBytes && before && *before == *m_stamp)
        return true;
    // Cleared before reading, so a failed reading leaves no stamp to vouch for the bytes next
    // time.
    m_stamp.reset();
    const std::int64_t began = NowNs();
    if (!PictureFileHolds(path, bytes))
        return false;
    const std::optional<FileStamp> after = FileStamp::Of(path);
    // With 2 s to settle, a file changed at 10 s and read from 11 s fails the test (12 <= 11): the
    // answer is still true, but no stamp is kept and the next call reads again. Read from 12 s, it
    // passes.
    if (before && after && *before == *after && before->changedNs + m_settled.count() <= began) {
        m_stamp = before;
        m_bytes = bytes.data();
        m_size = bytes.size();
    }
    return true;
}
