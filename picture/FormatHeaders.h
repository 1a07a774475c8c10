// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PictureGate.h"

#include <cstdint>

class PictureBytes;
struct PictureBounds;

// Each reads one format's header with the library that decodes that format, within
// bounds of its own on the bytes and the marker segments it goes through, so that a
// crafted header costs no more to check than a real one.
PictureCheck JpegHeader(PictureBytes& bytes);
PictureCheck PngHeader(PictureBytes& bytes);
PictureCheck TiffHeader(PictureBytes& bytes);
PictureCheck Jpeg2000Header(PictureBytes& bytes, bool codestream);

// The simple formats, whose headers are a few fixed fields.
PictureCheck BmpHeader(PictureBytes& bytes);
PictureCheck PnmHeader(PictureBytes& bytes);
PictureCheck SunRasterHeader(PictureBytes& bytes);

// The verdict on a declared size: a side of 0 is damage, one as long as the bounds' side
// or longer is too large to be drawn, and so is a picture over the bounds' pixels.
PictureCheck DeclaredSize(std::uint64_t width, std::uint64_t height, const PictureBounds& bounds);
// The same verdict, then weighed against the file: fewer bytes than the least that could
// honestly encode the picture (PictureBudget.h) overstate it.
PictureCheck Budgeted(PictureCheck declared, std::uint64_t leastBytes, const PictureBytes& bytes);
inline PictureCheck Damaged()
{
    return {PictureVerdict::Damaged, {}};
}
