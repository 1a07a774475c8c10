// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes as a picture an author imports from a phone or the web, through the
// import's own entry points on a file's bytes: its format, its upright size and its
// picture (WebP, HEIC/HEIF, GIF, and the game's own formats through the game's reader),
// and the orientation of a JPEG. What a header declares is weighed against the game's
// limits before any pixel is decoded, so every input must end within the time limit and
// the memory limit, without a fault or a leak. HEIF is read by a helper program held to
// the budget of its declared size: what goes wrong there must come back as nothing. The
// game's formats are read too as the import reads them for their transparency, keeping the
// alpha, and within sides longer than the game's, as for a copy of a picture too large for
// it (its pixels held to the game's here, for the fuzzer's memory).

#include "ImportDecoders.h"

#include <PictureLimits.h>
#include <PictureReader.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ImportFormatOf(data, size);
    ImportUprightSize(data, size);
    DecodeForImport(data, size);
    JpegOrientation(data, size);
    DecodePictureWithAlpha(data, size);
    DecodePictureWithin(data, size, PictureBounds{65500, kMaxPixels}, true);
    return 0;
}
