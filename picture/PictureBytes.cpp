// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureBytes.h"

#include "PictureHeader.h"

#include "PictureLimits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

std::size_t MemoryBytes::Read(std::uint64_t at, void* out, std::size_t count)
{
    if (at >= m_size)
        return 0;
    const std::size_t n = std::min<std::uint64_t>(count, m_size - at);
    std::memcpy(out, m_data + at, n);
    return n;
}

std::unique_ptr<FileBytes> FileBytes::Open(const std::string& path)
{
    // Looked at before opening, since opening a FIFO has effects of its own; checked
    // again on what was opened, in case the name was given to something else between.
    struct stat status
    {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileBytes>(new FileBytes(fd, std::uint64_t(status.st_size)));
}

FileBytes::~FileBytes()
{
    ::close(m_fd);
}

std::size_t FileBytes::Read(std::uint64_t at, void* out, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(m_fd, static_cast<char*>(out) + done, count - done, off_t(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += std::size_t(n);
    }
    return done;
}

bool FileBytes::ReadAll(std::vector<unsigned char>& bytes)
{
    bytes.resize(m_size);
    if (Read(0, bytes.data(), bytes.size()) != bytes.size())
        return false;
    // A file still growing is read again at the next redraw rather than half now.
    unsigned char more;
    return Read(m_size, &more, 1) == 0;
}

// A file far larger than its own picture is refused before it is read (PictureBudget.h):
// its header is read from the file first, for a file larger than any small picture's.
bool FarLargerThanItsPicture(FileBytes& file)
{
    if (file.Size() <= MostPictureFileBytes(0))
        return false;
    const PictureCheck check = ReadPictureHeader(file);
    const std::uint64_t pixels = std::uint64_t(check.size.width) * std::uint64_t(check.size.height);
    return check.verdict == PictureVerdict::Readable && file.Size() > MostPictureFileBytes(pixels);
}

bool ReadPictureFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    const std::unique_ptr<FileBytes> file = FileBytes::Open(path);
    if (!file || file->Size() > std::uint64_t(kMaxPictureFileBytes) || FarLargerThanItsPicture(*file) ||
        !file->ReadAll(bytes)) {
        bytes.clear();
        return false;
    }
    return true;
}

bool PictureFileHolds(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const std::unique_ptr<FileBytes> file = FileBytes::Open(path);
    if (!file || file->Size() != bytes.size())
        return false;
    // On the stack, whose pages are there already: a fresh buffer would fault them in.
    unsigned char piece[1 << 16];
    for (std::size_t at = 0; at < bytes.size(); at += sizeof piece) {
        const std::size_t count = std::min(sizeof piece, bytes.size() - at);
        if (file->Read(at, piece, count) != count || std::memcmp(piece, bytes.data() + at, count) != 0)
            return false;
    }
    // A file still growing is not the one read.
    unsigned char more;
    return file->Read(bytes.size(), &more, 1) == 0;
}

bool ReadWindow::Read(std::uint64_t at, void* out, std::size_t count)
{
    if (at < m_start || at + count > m_start + m_filled) {
        m_start = at;
        m_filled = m_bytes.Read(at, m_window.data(), m_window.size());
        if (m_filled < count)
            return false;
    }
    std::memcpy(out, m_window.data() + (at - m_start), count);
    return true;
}
