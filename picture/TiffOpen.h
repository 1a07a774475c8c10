// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <tiffio.h>

#include <cstdint>

class PictureBytes;

// libtiff reading the bytes of a picture file through the calls of TiffOpen.cpp.
struct TiffSource
{
    PictureBytes* bytes;
    std::uint64_t at;
};

// libtiff's allocations while reading the directory (strip and tile tables, tag values).
constexpr tmsize_t kMaxTiffDirectoryAllocation = 16 * 1024 * 1024;

// Silent, never mapping the file, and refusing any single allocation over `mostAllocated`.
TIFF* OpenTiff(TiffSource& source, tmsize_t mostAllocated = kMaxTiffDirectoryAllocation);
