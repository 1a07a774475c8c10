#include "FormatHeaders.h"
#include "PictureBudget.h"
#include "PictureBytes.h"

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
// libtiff's allocations while reading the directory (strip and tile tables, tag values).
constexpr tmsize_t kMaxLibraryAllocation = 16 * 1024 * 1024;

struct Source
{
    PictureBytes* bytes;
    std::uint64_t at;
};

tmsize_t Read(thandle_t handle, void* out, tmsize_t count)
{
    Source& source = *static_cast<Source*>(handle);
    if (count <= 0)
        return 0;
    const std::size_t n = source.bytes->Read(source.at, out, std::size_t(count));
    source.at += n;
    return tmsize_t(n);
}

tmsize_t Write(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence)
{
    Source& source = *static_cast<Source*>(handle);
    const std::uint64_t base = whence == SEEK_CUR ? source.at
                               : whence == SEEK_END ? source.bytes->Size()
                                                    : 0;
    source.at = base + offset;
    return source.at;
}

int Close(thandle_t)
{
    return 0;
}

toff_t SizeOf(thandle_t handle)
{
    return static_cast<Source*>(handle)->bytes->Size();
}

int Silent(TIFF*, void*, const char*, const char*, va_list)
{
    return 1; // handled: libtiff prints nothing
}

TIFF* OpenTiff(Source& source)
{
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetErrorHandlerExtR(options, Silent, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Silent, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxLibraryAllocation);
    // "m": read through the calls above, never a mapping of the file.
    TIFF* tiff = TIFFClientOpenExt("picture", "rm", &source, Read, Write, Seek, Close, SizeOf,
                                   nullptr, nullptr, options);
    TIFFOpenOptionsFree(options);
    return tiff;
}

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
    Source source{&bytes, 0};
    TIFF* tiff = OpenTiff(source);
    if (tiff == nullptr)
        return Damaged();
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    PictureCheck check = Damaged();
    if (TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) &&
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height)) {
        check = Budgeted(DeclaredSize(width, height), LeastBytes::Tiff(RawBytes(tiff, width, height)), bytes);
        if (check.verdict == PictureVerdict::Readable && !PieceFits(tiff, width, height))
            check.verdict = PictureVerdict::TooLarge;
    }
    TIFFClose(tiff);
    return check;
}
