// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/types.hpp>

#include <cstddef>
#include <string>

struct PictureBounds;

/// What the gate says of a picture file before anything is decoded.
enum class PictureVerdict
{
    Readable, ///< the decoder may be given it
    NotAFile, ///< missing, unopenable, or not a regular file (a folder, a FIFO, a device)
    Unrecognised, ///< none of the formats the game reads
    Damaged, ///< its header is broken, cut short, or longer than the gate reads
    TooLarge, ///< a side of 10000 or more, over 64 megapixels, or a decoder buffer far beyond the picture
    Overstated, ///< a picture larger than the file's bytes could honestly encode (PictureBudget.h)
};

/// The format a signature names, which alone chooses the decoder.
enum class PictureFormat
{
    None,
    Bmp,
    Jpeg,
    Png,
    Pnm,
    Tiff,
    Jp2,
    J2k,
    SunRaster,
};

struct PictureCheck
{
    PictureVerdict verdict;
    /// The size the header declares, as the decoding library reads it, before any turn
    /// that an orientation tag asks for; empty when the header gave none.
    cv::Size size;
    PictureFormat format = PictureFormat::None;
};

/// Checks the file at `path` with the header readers of the decoding libraries. Reads
/// only a bounded part of the file, and opens nothing that is not a regular file.
PictureCheck CheckPictureFile(const std::string& path);
/// The same within larger bounds than the game's (PictureLimits.h).
PictureCheck CheckPictureFile(const std::string& path, const PictureBounds& bounds);

/// The same check on the bytes of a file already read.
PictureCheck CheckPictureBytes(const unsigned char* data, std::size_t size);
PictureCheck CheckPictureBytes(const unsigned char* data, std::size_t size, const PictureBounds& bounds);
