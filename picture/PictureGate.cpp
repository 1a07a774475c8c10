// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureGate.h"

#include "PictureBytes.h"
#include "PictureHeader.h"
#include "PictureLimits.h"

#include <cstdint>
#include <memory>

namespace
{

// Judges a picture by its header and file size, whether it comes from a path or from memory. Both
// entry points wrap their source as PictureBytes for one shared check, which refuses an oversized
// file before reading any of it, then reads the header, then weighs the file against the declared
// pixels.
PictureCheck Check(PictureBytes& bytes)
{
    // The reader would not read it whole, so it cannot be shown.
    if (bytes.Size() > std::uint64_t(kMaxPictureFileBytes))
        return {PictureVerdict::TooLarge, {}};
    const PictureCheck check = ReadPictureHeader(bytes);
    const std::uint64_t pixels = std::uint64_t(check.size.width) * std::uint64_t(check.size.height);
    // A 100 × 100 picture may take 80,000 + 16,777,216 bytes; beyond that its size is not reported
    // either.
    if (check.verdict == PictureVerdict::Readable && bytes.Size() > MostPictureFileBytes(pixels))
        return {PictureVerdict::TooLarge, {}};
    return check;
}

} // namespace

PictureCheck CheckPictureFile(const std::string& path)
{
    const std::unique_ptr<FileBytes> file = FileBytes::Open(path);
    if (!file)
        return {PictureVerdict::NotAFile, {}};
    return Check(*file);
}

PictureCheck CheckPictureBytes(const unsigned char* data, std::size_t size)
{
    MemoryBytes bytes(data, size);
    return Check(bytes);
}
