// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// What decoding a picture may cost. A file of a few bytes can declare a picture of any
// size, and the decoders would set aside memory and time for all of it; so the declared
// size is weighed against the file's own bytes before anything is decoded, and the
// decoders' own libraries are held to limits of their own while they work.

// No picture over 64 megapixels is decoded: more than any camera a quiz author would use
// (50 megapixels), and at three bytes a pixel still under 200 MB once decoded.
constexpr std::uint64_t kMaxPixels = 64'000'000;

// The fewest bytes that could honestly encode a declared picture, format by format. Each
// figure is the format's own best case (a picture of one flat colour, coded as tightly as
// the format allows), so no real picture is ever refused by it; a file smaller than that
// declares a picture its bytes could not hold, and costs the decoder the whole declared
// size for nothing.
namespace LeastBytes
{

// JPEG: every 8 × 8 block of every component costs at least one bit of Huffman code for
// its DC value, even in a progressive file whose AC scans are all one end-of-band run.
constexpr std::uint64_t Jpeg(std::uint64_t blocks)
{
    return blocks / 8;
}

// PNG and deflate-compressed TIFF: deflate codes at most 258 bytes with one back reference
// of at least two bits, 1032 bytes a byte at best, of the filtered rows.
constexpr std::uint64_t kDeflateMostRatio = 1032;
constexpr std::uint64_t Deflate(std::uint64_t rawBytes)
{
    return rawBytes / kDeflateMostRatio;
}

// TIFF, whatever it is compressed with (LZW, PackBits, deflate, JPEG): held to deflate's
// best case on its uncompressed samples; LZW's reaches a little further (about 1365:1), so
// LZW and stranger schemes get four times deflate's figure.
constexpr std::uint64_t Tiff(std::uint64_t rawBytes)
{
    return rawBytes / (4 * kDeflateMostRatio);
}

// BMP: the run-length schemes code at most 255 pixels in two bytes; uncompressed rows hold
// every pixel, at one bit a pixel at least.
constexpr std::uint64_t BmpRunLength(std::uint64_t pixels)
{
    return pixels * 2 / 255;
}
constexpr std::uint64_t BmpUncompressed(std::uint64_t pixels)
{
    return pixels / 8;
}

// PBM/PGM/PPM: PBM's packed bits are the format's tightest, a bit a pixel.
constexpr std::uint64_t Pnm(std::uint64_t pixels)
{
    return pixels / 8;
}

// Sun raster: a run of up to 256 bytes costs three bytes, and a byte holds eight pixels at
// one bit a pixel.
constexpr std::uint64_t SunRaster(std::uint64_t pixels)
{
    return pixels * 3 / (256 * 8);
}

// JPEG 2000 can describe a flat picture of any size in a hundred bytes, and OpenJPEG then
// sets aside four bytes for every sample. No real picture, not even clip art, comes near
// the JPEG figure of a bit per 8 × 8 block, so that is the floor here too.
constexpr std::uint64_t Jpeg2000(std::uint64_t pixels)
{
    return pixels / (8 * 64);
}

} // namespace LeastBytes

// A progressive JPEG's every scan walks all the blocks of its components, even an empty
// scan; a file of 50 KB with thousands of scans takes seconds. Real encoders write about
// ten scans, which walk each block six times at most (libjpeg's own script); libjpeg-turbo's
// tools stop at 500 scans. Sixteen walks of every block, and 100 scans, keep a 64-megapixel
// picture's scans within half a second.
constexpr int kMaxJpegScans = 100;
constexpr std::uint64_t kMaxJpegWalksPerBlock = 16;
// Huffman coding passes over a run of up to 32767 empty blocks in one code; arithmetic
// coding decodes a decision for every block of every scan, even an empty one, which makes
// a 64-megapixel picture's empty scans cost three seconds within the limits above. Its
// walks count twice: libjpeg's own progressive script still passes, at about eleven.
constexpr std::uint64_t kArithmeticWalkCost = 2;

// OpenJPEG holds every decoded sample in four bytes, beside the picture's own three bytes
// a pixel: a colour picture costs fifteen bytes a pixel while it decodes, five times a
// JPEG's. What a picture may cost to decode is 300 MB beyond four and a half bytes a pixel,
// so a colour JPEG 2000 picture is too large over about 28 megapixels; a grey one never is.
constexpr std::uint64_t kJpeg2000SampleBytes = 4;
constexpr std::uint64_t MostDecodeBytes(std::uint64_t pixels)
{
    return (300ull << 20) + pixels * 9 / 2;
}

// libpng's own limits. Ancillary chunks the game never looks at (text, profiles) are
// skipped rather than inflated; what it still keeps is capped.
constexpr std::uint32_t kMaxPngChunks = 1000;
constexpr std::uint32_t kMaxPngChunkBytes = 8 * 1024 * 1024;

// The most bytes a picture file may have to be read at all: the largest picture stored
// uncompressed at four bytes a pixel (a 32-bit BMP, an 8-bit RGBA TIFF), plus room for its
// metadata. No picture within the budget honestly needs more, short of 16-bit samples
// stored uncompressed at that size; the file is held in memory while it is shown, so a
// sparse file of hundreds of megabytes is refused unread.
constexpr std::uint64_t kMaxPictureFileBytes = kMaxPixels * 4 + 16 * 1024 * 1024;
// Nor more than the largest honest file of its own picture: eight bytes a pixel (16-bit
// samples with alpha, uncompressed) and the same room for metadata. Every reader of a file
// holds it whole, and a small picture behind hundreds of megabytes of segments between its
// scans would cost each of them the file for nothing.
constexpr std::uint64_t MostPictureFileBytes(std::uint64_t pixels)
{
    return pixels * 8 + 16 * 1024 * 1024 < kMaxPictureFileBytes ? pixels * 8 + 16 * 1024 * 1024
                                                                : kMaxPictureFileBytes;
}
