// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The bytes of a picture file as the header readers see them: read where they ask, so
// that checking a header never reads the whole file.
class PictureBytes
{
public:
    virtual ~PictureBytes() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies up to `count` bytes from `at`; fewer at the end of the file.
    virtual std::size_t Read(std::uint64_t at, void* out, std::size_t count) = 0;
};

// Bytes already in memory; the caller keeps them alive.
class MemoryBytes : public PictureBytes
{
public:
    MemoryBytes(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint64_t Size() const override { return m_size; }
    std::size_t Read(std::uint64_t at, void* out, std::size_t count) override;

private:
    const unsigned char* m_data;
    std::size_t m_size;
};

// An open regular file, read with positioned reads.
class FileBytes : public PictureBytes
{
public:
    ~FileBytes() override;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // Opens nothing but a regular file (a FIFO or a device would block or never end);
    // nothing for anything else, or a file that cannot be opened.
    static std::unique_ptr<FileBytes> Open(const std::string& path);

    std::uint64_t Size() const override { return m_size; }
    std::size_t Read(std::uint64_t at, void* out, std::size_t count) override;
    // All of the file, in one go; false when it changed size under us or could not be read.
    bool ReadAll(std::vector<unsigned char>& bytes);

private:
    FileBytes(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
    int m_fd;
    std::uint64_t m_size;
};

// The whole of a picture file, read once, within the one cap on a picture file's size
// and the cap its own picture sets (PictureBudget.h). False for anything but a regular
// file read to its end within them. Every reader of a picture goes through here, so that the bytes read are the bytes
// gated and the bytes decoded.
bool ReadPictureFile(const std::string& path, std::vector<unsigned char>& bytes);

// Whether the picture file at `path` holds exactly `bytes`, every one of them, read anew
// in pieces: a file unchanged since it was read whole costs no copy of its size.
bool PictureFileHolds(const std::string& path, const std::vector<unsigned char>& bytes);

// Small reads near one another served from one larger read, for walks over a file's
// chunks or boxes: closely packed ones cost one read between them, and a walk at worst
// reads the file once.
class ReadWindow
{
public:
    ReadWindow(PictureBytes& bytes, std::size_t size) : m_bytes(bytes), m_window(size) {}
    // False at the end of the file; `count` is at most the window's size.
    bool Read(std::uint64_t at, void* out, std::size_t count);
    std::uint64_t FileSize() const { return m_bytes.Size(); }

private:
    PictureBytes& m_bytes;
    std::vector<unsigned char> m_window;
    std::uint64_t m_start = 0;
    std::size_t m_filled = 0;
};
