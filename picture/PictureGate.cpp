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

PictureCheck Check(PictureBytes& bytes)
{
    // The reader would not read it whole, so it cannot be shown.
    const std::uint64_t most = MostFileBytesWithin(bytes.Bounds().pixels);
    if (bytes.Size() > most)
        return {PictureVerdict::TooLarge, {}};
    const PictureCheck check = ReadPictureHeader(bytes);
    const std::uint64_t pixels = std::uint64_t(check.size.width) * std::uint64_t(check.size.height);
    if (check.verdict == PictureVerdict::Readable && bytes.Size() > MostPictureFileBytes(pixels, most))
        return {PictureVerdict::TooLarge, {}};
    return check;
}

} // namespace

PictureCheck CheckPictureFile(const std::string& path)
{
    return CheckPictureFile(path, PictureBounds{});
}

PictureCheck CheckPictureFile(const std::string& path, const PictureBounds& bounds)
{
    const std::unique_ptr<FileBytes> file = FileBytes::Open(path);
    if (!file)
        return {PictureVerdict::NotAFile, {}};
    file->Bound(bounds);
    return Check(*file);
}

PictureCheck CheckPictureBytes(const unsigned char* data, std::size_t size)
{
    return CheckPictureBytes(data, size, PictureBounds{});
}

PictureCheck CheckPictureBytes(const unsigned char* data, std::size_t size, const PictureBounds& bounds)
{
    MemoryBytes bytes(data, size);
    bytes.Bound(bounds);
    return Check(bytes);
}
