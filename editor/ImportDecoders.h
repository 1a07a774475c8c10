// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/mat.hpp>

#include <cstddef>
#include <optional>

// The picture formats an author brings from a phone or the web that the game does not
// read, decoded by their own libraries for the import alone. Untrusted bytes: each
// decoder weighs the declared size against the game's limits (PictureLimits.h) before it
// sets aside anything for the pixels. No Qt, so the fuzz targets build it alone.

enum class ImportFormat
{
    None,
    WebP,
    Heif,
    Gif,
};

/// The format by its signature; None for anything else, the game's own formats included.
ImportFormat SniffImportFormat(const unsigned char* data, std::size_t size);

/// The format the import reads a file's bytes as: the game's own formats come first, so a
/// file the game reads is None whatever else its bytes may read as.
ImportFormat ImportFormatOf(const unsigned char* data, std::size_t size);

/// What the import reads from a file's bytes: 8-bit blue-green-red, upright, empty when
/// unreadable; the game's own formats through the game's reader and gate.
cv::Mat DecodeForImport(const unsigned char* data, std::size_t size);

/// The size the picture has once upright, from its headers alone (the game's formats turned
/// as the game turns them); nothing when they give none.
std::optional<cv::Size> ImportUprightSize(const unsigned char* data, std::size_t size);

/// The size the header declares, upright as decoding gives it; empty when the header is
/// unreadable or declares a picture over the limits. A HEIF file's boxes are read in the
/// helper program that decodes it (DecodeApart.h), never in this process.
cv::Size DeclaredWebPSize(const unsigned char* data, std::size_t size);
cv::Size DeclaredHeifSize(const unsigned char* data, std::size_t size);
/// A GIF's logical screen, which its first frame is shown on.
cv::Size DeclaredGifSize(const unsigned char* data, std::size_t size);

/// 8-bit blue-green-red, upright, transparent parts laid on white; empty for what
/// cannot be decoded within the limits. HEIF and WebP pictures are decoded by a helper
/// program held to the decode's budget (DecodeApart.h), and must come out at their
/// declared size.
cv::Mat DecodeWebP(const unsigned char* data, std::size_t size);
cv::Mat DecodeHeif(const unsigned char* data, std::size_t size);
/// The first frame on its logical screen, what it leaves uncovered or transparent on white;
/// the blocks before it read once, its codes only until it is full (GifDecoder.cpp).
cv::Mat DecodeGif(const unsigned char* data, std::size_t size);

/// The orientation a JPEG's first APP1 segment gives, read as the game's decoder reads
/// it; 1 when it gives none. Reads no further than the first scan.
int JpegOrientation(const unsigned char* data, std::size_t size);

/// A picture with transparency laid on white, as a page shows it: 8-bit blue-green-red
/// from blue-green-red-alpha.
cv::Mat OnWhite(const cv::Mat& bgra);

/// Whether a size is one the game would draw: sides under kMaxSide, pixels within kMaxPixels.
bool WithinPictureLimits(cv::Size size);
