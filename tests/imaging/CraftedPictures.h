// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/mat.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// A picture encoded by OpenCV in the format the extension names.
Bytes Encoded(const char* extension, const cv::Mat& picture);

// One entry of a TIFF directory, its value held in the entry itself.
struct TiffEntry
{
    std::uint16_t tag;
    std::uint16_t type; // 3 SHORT, 4 LONG
    std::uint32_t value;
};
// Stands for the offset of the pixel data in a TiffEntry's value.
constexpr std::uint32_t kPixelsAt = 8;
// A little-endian TIFF: the header, the pixels, then one directory with the entries in
// the order given.
Bytes TiffFile(const std::vector<TiffEntry>& entries, const Bytes& pixels);
// An 8-bit grey TIFF whose pixels are the one strip given, coded as `compression` says (1
// none, 7 JPEG, 8 deflate, 32773 PackBits), `rowsPerStrip` rows a strip as its directory
// says; extra entries follow the usual ones.
Bytes StripTiff(std::uint32_t width, std::uint32_t height, std::uint32_t compression,
                std::uint32_t rowsPerStrip, const Bytes& strip, const std::vector<TiffEntry>& extra = {});
// An 8-bit grey uncompressed TIFF, one strip, with extra entries after the usual ones.
Bytes GreyTiff(std::uint32_t width, std::uint32_t height, const std::vector<TiffEntry>& extra = {});
// A small uncompressed TIFF declaring a size: strips of 16 rows at most, as a writer of
// large pictures would cut them, and 16 bytes of pixels.
Bytes TiffDeclaring(std::uint32_t width, std::uint32_t height);

// The files that made the old gate slow, or that it let through.
Bytes TiffWidthTwice(std::uint32_t first, std::uint32_t second, std::uint32_t height);
Bytes TiffWithHugeTiles(); // 1 × 1, tiles of 16384 × 16368
Bytes TiffWithEntries(std::size_t count); // a valid 1 × 1 picture padded with unknown tags
Bytes JpegWithFill(std::size_t fillBytes);
Bytes JpegWithEmptyComments(std::size_t count);
Bytes Jp2WithBoxes(std::size_t boxBytes);
// A small PNG with a text chunk before or after its image data, whose length field may
// declare more than the chunk holds.
Bytes PngWithText(bool afterImageData, const std::string& text, std::uint32_t declaredLength);
// Where bytes first occur; the size when they do not.
std::size_t FindBytes(const Bytes& bytes, const char* what, std::size_t length);
// The JPEG 2000 code stream that OpenCV wraps in its .jp2 file.
Bytes Codestream(const Bytes& jp2);
// A code stream with its SIZ marker made to declare a picture and tile size.
Bytes PatchSiz(Bytes stream, std::uint32_t width, std::uint32_t height, std::uint32_t tileWidth,
               std::uint32_t tileHeight);
// A code stream with its coding style made to use code blocks of 2^log2 × 2^log2 pixels.
Bytes PatchCodeBlocks(Bytes stream, int log2);
// A small real code stream declaring another picture and tile size.
Bytes J2kDeclaring(std::uint32_t width, std::uint32_t height, std::uint32_t tileWidth,
                   std::uint32_t tileHeight);

// A small PNG followed, before its end chunk, by unknown chunks of one size up to a total.
Bytes PngWithChunks(std::size_t totalBytes, std::size_t chunkBytes);

// A code stream with `bytes` more of comments after its size segment, to hold a larger
// picture honestly.
Bytes J2kPadded(Bytes stream, std::size_t bytes);
// A code stream with a comment after its SIZ segment that puts `text` at byte `at` (as
// "DICM" at 128, where a medical scan's reader looks for its signature).
Bytes J2kWithComment(const Bytes& stream, std::size_t at, const std::string& text);
// A code stream with a marker segment added to its first tile part's header.
Bytes J2kWithTilePartSegment(const Bytes& stream, const Bytes& segment);
// A COD segment asking for code blocks of 2^log2Blocks on a side, and precincts of
// 2^log2Precincts (none given when 0, which leaves one precinct a level).
Bytes CodingStyle(int log2Blocks, int log2Precincts);
// A grey TIFF of `rows` rows in one strip of JPEG data.
Bytes JpegTiff(std::uint32_t width, std::uint32_t rows, const Bytes& jpeg);
// A grey TIFF of strips of `rowsPerStrip` rows, each of the strips' bytes given written
// once; `pointed` strips in all, those past the ones given pointing at the first one's
// bytes.
Bytes TiffOfStrips(std::uint32_t width, std::uint32_t rowsPerStrip, std::uint32_t compression,
                   const std::vector<Bytes>& strips, std::size_t pointed);
