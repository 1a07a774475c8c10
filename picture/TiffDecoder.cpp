// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureBytes.h"
#include "PictureDecoders.h"
#include "TiffOpen.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{

// One strip or tile, decoded by libtiff's RGBA interface as four bytes a pixel; the
// gate holds a piece to 16 megapixels (TiffHeader.cpp), so 64 MB beside the picture.
constexpr tmsize_t kMostAllocated = tmsize_t(16) << 20 << 3;

struct Piece
{
    std::uint32_t width;
    std::uint32_t height;
};

std::uint32_t Big(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) << 8 | bytes[1];
}

// The segments of one strip's or tile's JPEG data before its scan: libjpeg walks them for
// every piece, and a file may point a thousand strips at a megabyte of tiny comments.
// Writers put a frame header, quantisation and Huffman tables and a marker or two there.
constexpr int kMaxJpegPieceSegments = 64;

// The frame header of the JPEG data of one strip or tile: it must declare no more than the
// piece, or libjpeg sets aside room for all it declares (libtiff lets the last strip's
// declare more rows than remain), and it must be sequential: progressive data holds all its
// coefficients at once, and no TIFF writer makes it. Its segments up to the scan are few.
bool JpegPieceFits(const unsigned char* data, std::uint64_t size, Piece piece)
{
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    std::uint64_t at = 2;
    bool frameFits = false;
    for (int segments = 0; at + 4 <= size && segments <= kMaxJpegPieceSegments;) {
        if (data[at] != 0xFF)
            return false;
        const unsigned marker = data[at + 1];
        if (marker == 0xFF) {
            ++at; // fill
            continue;
        }
        const std::uint64_t length = Big(data + at + 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            if (at + 9 > size || frameFits)
                return false;
            const bool sequential = marker == 0xC0 || marker == 0xC1;
            if (!sequential || Big(data + at + 5) > piece.height || Big(data + at + 7) > piece.width)
                return false;
            frameFits = true;
        }
        if (marker == 0xDA)
            return frameFits;
        if (length < 2)
            return false;
        at += 2 + length;
        ++segments;
    }
    return false;
}

bool JpegPiecesFit(TIFF* tiff, const unsigned char* data, std::uint64_t size, Piece piece)
{
    const std::uint32_t pieces = TIFFIsTiled(tiff) ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    for (std::uint32_t p = 0; p < pieces; ++p) {
        int failed = 0;
        const std::uint64_t at = TIFFGetStrileOffsetWithErr(tiff, p, &failed);
        const std::uint64_t length = TIFFGetStrileByteCountWithErr(tiff, p, &failed);
        if (failed != 0 || at > size || length > size - at || !JpegPieceFits(data + at, length, piece))
            return false;
    }
    return true;
}

Piece PieceOf(TIFF* tiff, std::uint32_t width, std::uint32_t height)
{
    Piece piece{width, height};
    if (TIFFIsTiled(tiff)) {
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &piece.width);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &piece.height);
    } else {
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &piece.height);
    }
    piece.width = std::clamp<std::uint32_t>(piece.width, 1, width);
    piece.height = std::clamp<std::uint32_t>(piece.height, 1, height);
    return piece;
}

// libtiff's RGBA reader gives colours multiplied by their alpha, whichever alpha the file
// stores; a fourth channel is given as straight alpha, as a PNG's.
unsigned char Straight(std::uint32_t colour, std::uint32_t alpha)
{
    return static_cast<unsigned char>(
        alpha == 0 ? 0 : std::min<std::uint32_t>(255, (colour * 255 + alpha / 2) / alpha));
}

void CopyRow(const std::uint32_t* abgr, unsigned char* out, std::uint32_t width, int channels)
{
    for (std::uint32_t x = 0; x < width; ++x, out += channels) {
        const std::uint32_t alpha = channels == 4 ? TIFFGetA(abgr[x]) : 255;
        out[0] = Straight(TIFFGetB(abgr[x]), alpha);
        out[1] = Straight(TIFFGetG(abgr[x]), alpha);
        out[2] = Straight(TIFFGetR(abgr[x]), alpha);
        if (channels == 4)
            out[3] = static_cast<unsigned char>(alpha);
    }
}

// Piece by piece through one RGBA reader, so that its colour tables are built once.
bool ReadPieces(TIFFRGBAImage& reader, Piece piece, cv::Mat& picture)
{
    std::vector<std::uint32_t> raster(std::size_t(piece.width) * piece.height);
    reader.req_orientation = ORIENTATION_TOPLEFT;
    for (std::uint32_t top = 0; top < reader.height; top += piece.height)
        for (std::uint32_t left = 0; left < reader.width; left += piece.width) {
            const std::uint32_t width = std::min(piece.width, reader.width - left);
            const std::uint32_t height = std::min(piece.height, reader.height - top);
            reader.row_offset = int(top);
            reader.col_offset = int(left);
            if (!TIFFRGBAImageGet(&reader, raster.data(), width, height))
                return false;
            for (std::uint32_t y = 0; y < height; ++y)
                CopyRow(raster.data() + std::size_t(y) * width,
                        picture.ptr(int(top + y)) + std::size_t(left) * picture.channels(), width,
                        picture.channels());
        }
    return true;
}

cv::Mat Decode(TIFF* tiff, const unsigned char* data, std::size_t size, bool alpha)
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t compression = COMPRESSION_NONE;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) || width == 0 || height == 0)
        return cv::Mat();
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    const Piece piece = PieceOf(tiff, width, height);
    if (compression == COMPRESSION_JPEG && !JpegPiecesFit(tiff, data, size, piece))
        return cv::Mat();
    char message[1024];
    TIFFRGBAImage reader{};
    if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&reader, tiff, 0, message))
        return cv::Mat();
    cv::Mat picture(int(height), int(width), alpha && reader.alpha != 0 ? CV_8UC4 : CV_8UC3);
    const bool read = reader.width == width && reader.height == height && ReadPieces(reader, piece, picture);
    TIFFRGBAImageEnd(&reader);
    return read ? picture : cv::Mat();
}

} // namespace

cv::Mat DecodeTiff(const unsigned char* data, std::size_t size, bool alpha)
{
    MemoryBytes bytes(data, size);
    TiffSource source{&bytes, 0};
    TIFF* tiff = OpenTiff(source, kMostAllocated);
    if (tiff == nullptr)
        return cv::Mat();
    cv::Mat picture = Decode(tiff, data, size, alpha);
    TIFFClose(tiff);
    return picture;
}
