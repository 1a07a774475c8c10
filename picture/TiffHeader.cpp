// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormatHeaders.h"
#include "PictureBudget.h"
#include "PictureBytes.h"
#include "TiffOpen.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{

// The decoder holds one whole tile or strip at four bytes a pixel: a 1 × 1 picture with
// 16384 × 16368 tiles would take a gigabyte. Tiles come in 16-pixel steps, so a real
// file's tiles may reach past the picture's edge, but not far; small pictures get a
// floor that no real tiling exceeds.
constexpr std::uint64_t kTileStep = 16;
constexpr std::uint64_t kMinPiecePixels = std::uint64_t(1) << 20;
// Nor may a strip or tile be huge however large the picture: OpenCV's reader holds a whole
// one at four bytes a pixel beside the picture, so a 64-megapixel picture in one strip of
// 60 KB would cost 256 MB more than the picture. Writers cut large pictures into strips of
// a few kilobytes (libtiff's own default) or tiles of a few hundred pixels a side.
constexpr std::uint64_t kMaxPiecePixels = std::uint64_t(16) << 20;
// libtiff takes up to 4096 directory entries and sorts in a field description for each
// tag it does not know, one at a time: 4096 unknown tags cost it 0.2 s, 256 about 1 ms.
// A real picture's first directory holds a few dozen.
constexpr std::uint32_t kMaxEntries = 256;

std::uint64_t RoundUp(std::uint64_t value)
{
    return (value + kTileStep - 1) / kTileStep * kTileStep;
}

// The tile or strip the decoder sets aside room for, as it works it out.
bool PieceFits(TIFF* tiff, std::uint32_t width, std::uint32_t height)
{
    std::uint32_t pieceWidth = width;
    std::uint32_t pieceHeight = 0;
    if (TIFFIsTiled(tiff)) {
        if (!TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &pieceWidth) ||
            !TIFFGetField(tiff, TIFFTAG_TILELENGTH, &pieceHeight))
            return false;
    } else if (TIFFGetField(tiff, TIFFTAG_ROWSPERSTRIP, &pieceHeight) &&
               pieceHeight == std::numeric_limits<std::uint32_t>::max()) {
        pieceHeight = height;
    }
    if (pieceWidth == 0)
        pieceWidth = width;
    if (pieceHeight == 0)
        pieceHeight = height;
    const std::uint64_t piece = std::uint64_t(pieceWidth) * pieceHeight;
    return piece <= std::max(RoundUp(width) * RoundUp(height), kMinPiecePixels) && piece <= kMaxPiecePixels;
}

// The bytes of every strip or tile in all, as the decoder reads them: within the file.
// Pieces of an honest file never overlap, and a thousand strips pointing at the same
// megabyte would have it decoded a thousand times.
bool PiecesWithinFile(TIFF* tiff, std::uint64_t fileSize)
{
    const std::uint32_t pieces = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    std::uint64_t total = 0;
    for (std::uint32_t p = 0; p < pieces && total <= fileSize; ++p) {
        int failed = 0;
        const std::uint64_t length = TIFFGetStrileByteCountWithErr(tiff, p, &failed);
        if (failed != 0)
            return false;
        total += length;
    }
    return total <= fileSize;
}

std::uint32_t Number(const unsigned char* bytes, int size, bool bigEndian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= std::uint32_t(bytes[bigEndian ? i : size - 1 - i]) << (8 * (size - 1 - i));
    return value;
}

// The entry count of the first directory, before libtiff goes through the entries.
bool FewEntries(PictureBytes& bytes)
{
    unsigned char header[8];
    unsigned char count[2];
    if (bytes.Read(0, header, 8) != 8)
        return true; // libtiff finds it cut short
    const bool bigEndian = header[0] == 'M';
    if (bytes.Read(Number(header + 4, 4, bigEndian), count, 2) != 2)
        return true;
    return Number(count, 2, bigEndian) <= kMaxEntries;
}

// The picture's samples, uncompressed.
std::uint64_t RawBytes(TIFF* tiff, std::uint32_t width, std::uint32_t height)
{
    std::uint16_t samples = 1;
    std::uint16_t bits = 1;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    return std::uint64_t(width) * height * samples * bits / 8;
}

} // namespace

PictureCheck TiffHeader(PictureBytes& bytes)
{
    if (!FewEntries(bytes))
        return Damaged();
    TiffSource source{&bytes, 0};
    TIFF* tiff = OpenTiff(source);
    if (tiff == nullptr)
        return Damaged();
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PictureCheck check = Damaged();
    if (TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) && TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height)) {
        check = Budgeted(DeclaredSize(width, height, bytes.Bounds()),
                         LeastBytes::Tiff(RawBytes(tiff, width, height)), bytes);
        if (check.verdict == PictureVerdict::Readable && !PieceFits(tiff, width, height))
            check.verdict = PictureVerdict::TooLarge;
        else if (check.verdict == PictureVerdict::Readable && !PiecesWithinFile(tiff, bytes.Size()))
            check.verdict = PictureVerdict::Overstated;
    }
    TIFFClose(tiff);
    return check;
}
