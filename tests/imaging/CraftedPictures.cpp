// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CraftedPictures.h"

#include "Fixtures.h"

#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cstring>

namespace
{

// Overwrites `size` bytes that must already exist. The value 0x0102 in two bytes becomes 01 02
// when big-endian and 02 01 otherwise.
void Put(Bytes& bytes, std::size_t at, std::uint32_t value, int size, bool bigEndian)
{
    for (int i = 0; i < size; ++i)
        bytes[at + std::size_t(i)] =
            static_cast<unsigned char>(value >> (8 * (bigEndian ? size - 1 - i : i)));
}

Bytes SmallJpeg()
{
    return Encoded(".jpg", TexturedPicture({16, 16}));
}

} // namespace

Bytes Encoded(const char* extension, const cv::Mat& picture)
{
    Bytes bytes;
    cv::imencode(extension, picture, bytes);
    return bytes;
}

// The directory comes last, so its offset is known only once the pixels are in. One grey pixel
// with nine entries gives 8 + 1 bytes, padded to 10, then a directory of 2 + 9 * 12 + 4 = 114
// bytes: 124 in all.
Bytes TiffFile(const std::vector<TiffEntry>& entries, const Bytes& pixels)
{
    // Byte order mark, the number 42 and four bytes for the directory's offset. These 8 bytes are
    // why the pixels start at kPixelsAt.
    Bytes tiff = {'I', 'I', 42, 0, 0, 0, 0, 0};
    tiff.insert(tiff.end(), pixels.begin(), pixels.end());
    if (tiff.size() % 2 != 0) // directories start on a word boundary
        tiff.push_back(0);
    const std::size_t directory = tiff.size();
    Put(tiff, 4, std::uint32_t(directory), 4, false);
    // A two-byte count, 12 bytes an entry and a four-byte offset of the next directory, left at
    // zero to say that there is none.
    tiff.resize(directory + 2 + 12 * entries.size() + 4, 0);
    Put(tiff, directory, std::uint32_t(entries.size()), 2, false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::size_t at = directory + 2 + 12 * i;
        Put(tiff, at, entries[i].tag, 2, false);
        Put(tiff, at + 2, entries[i].type, 2, false);
        Put(tiff, at + 4, 1, 4, false);
        // A SHORT fills the first two bytes of the four-byte value field; the other two keep the
        // zeros from the resize.
        Put(tiff, at + 8, entries[i].value, entries[i].type == 3 ? 2 : 4, false);
    }
    return tiff;
}

Bytes StripTiff(std::uint32_t width, std::uint32_t height, std::uint32_t compression,
                std::uint32_t rowsPerStrip, const Bytes& strip, const std::vector<TiffEntry>& extra)
{
    std::vector<TiffEntry> entries = {
        {256, 4, width},
        {257, 4, height},
        {258, 3, 8},
        {259, 3, compression},
        {262, 3, 1},
        {273, 4, kPixelsAt},
        {277, 3, 1},
        {278, 4, rowsPerStrip},
        {279, 4, std::uint32_t(strip.size())},
    };
    entries.insert(entries.end(), extra.begin(), extra.end());
    return TiffFile(entries, strip);
}

Bytes GreyTiff(std::uint32_t width, std::uint32_t height, const std::vector<TiffEntry>& extra)
{
    Bytes pixels(std::size_t(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7);
    return StripTiff(width, height, 1, height, pixels, extra);
}

Bytes TiffDeclaring(std::uint32_t width, std::uint32_t height)
{
    return StripTiff(width, height, 1, 16, Bytes(16, 0x80));
}

// Tag 256, the width, appears twice, so a reader that keeps the first entry and one that keeps the
// last see different pictures. The strip holds 16 bytes whatever the sizes declare.
Bytes TiffWidthTwice(std::uint32_t first, std::uint32_t second, std::uint32_t height)
{
    return TiffFile({{256, 4, first},
                     {256, 4, second},
                     {257, 4, height},
                     {258, 3, 8},
                     {259, 3, 1},
                     {262, 3, 1},
                     {273, 4, kPixelsAt},
                     {277, 3, 1},
                     {278, 4, height},
                     {279, 4, 16}},
                    Bytes(16, 0x80));
}

// One tile would decode to 16384 * 16368 = 268173312 bytes, though the picture is a single pixel
// and the file stores one byte for the tile. Both tile sides are multiples of 16, as TIFF
// requires.
Bytes TiffWithHugeTiles()
{
    return TiffFile({{256, 4, 1},
                     {257, 4, 1},
                     {258, 3, 8},
                     {259, 3, 1},
                     {262, 3, 1},
                     {277, 3, 1},
                     {322, 4, 16384},
                     {323, 4, 16368},
                     {324, 4, kPixelsAt},
                     {325, 4, 1}},
                    Bytes(1, 0x80));
}

Bytes TiffWithEntries(std::size_t count)
{
    std::vector<TiffEntry> extra;
    // GreyTiff brings nine entries itself, so a count of 12 adds tags 40000 to 40002 and a count
    // below nine still gives nine. The remainder keeps tags below 65000, within 16 bits; they
    // repeat after 25000 entries.
    for (std::size_t i = 0; extra.size() + 9 < count; ++i)
        extra.push_back({std::uint16_t(40000 + i % 25000), 3, 0});
    return GreyTiff(1, 1, extra);
}

Bytes JpegWithFill(std::size_t fillBytes)
{
    // Any marker may be preceded by any number of 0xFF fill bytes.
    Bytes jpeg = SmallJpeg();
    // Offset 2 is just past the start-of-image marker, so the fill runs into the 0xFF of the next
    // marker.
    jpeg.insert(jpeg.begin() + 2, fillBytes, 0xFF);
    return jpeg;
}

Bytes JpegWithEmptyComments(std::size_t count)
{
    Bytes jpeg = SmallJpeg();
    Bytes comments(4 * count);
    // A comment marker with length 2. The length counts its own two bytes, so the comment holds
    // nothing.
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(&comments[4 * i], "\xFF\xFE\x00\x02", 4);
    jpeg.insert(jpeg.begin() + 2, comments.begin(), comments.end());
    return jpeg;
}

Bytes Jp2WithBoxes(std::size_t boxBytes)
{
    Bytes jp2 = Encoded(".jp2", TexturedPicture({32, 32}));
    // Empty boxes of a type no reader knows, after the signature and file type boxes.
    const std::size_t afterFileType = 12 + ((std::size_t(jp2[12]) << 24) | (std::size_t(jp2[13]) << 16) |
                                            (std::size_t(jp2[14]) << 8) | jp2[15]);
    // Rounded down to whole boxes of 8 bytes, each just a length and a type: 20 becomes 16.
    Bytes boxes(boxBytes / 8 * 8);
    for (std::size_t at = 0; at < boxes.size(); at += 8)
        std::memcpy(&boxes[at], "\0\0\0\x08junk", 8);
    jp2.insert(jp2.begin() + long(afterFileType), boxes.begin(), boxes.end());
    return jp2;
}

Bytes PngWithText(bool afterImageData, const std::string& text, std::uint32_t declaredLength)
{
    Bytes png = Encoded(".png", TexturedPicture({8, 8}));
    Bytes chunk(12 + text.size());
    Put(chunk, 0, declaredLength, 4, true);
    std::memcpy(&chunk[4], "tEXt", 4);
    std::memcpy(&chunk[8], text.data(), text.size());
    // The checksum covers the type and the text but not the length field, so it matches the real
    // text even when declaredLength doesn't.
    Put(chunk, 8 + text.size(), Crc32(&chunk[4], 4 + text.size()), 4, true);
    // Right after IHDR, or right before IEND, the last 12 bytes.
    const std::size_t at = afterImageData ? png.size() - 12 : 8 + 25;
    png.insert(png.begin() + long(at), chunk.begin(), chunk.end());
    return png;
}

Bytes PngWithChunks(std::size_t totalBytes, std::size_t chunkBytes)
{
    Bytes png = Encoded(".png", TexturedPicture({8, 8}));
    Bytes chunk(12 + chunkBytes, 0);
    Put(chunk, 0, std::uint32_t(chunkBytes), 4, true);
    // A lower-case first letter marks a chunk as ancillary, which lets a decoder that doesn't know
    // it pass over it.
    std::memcpy(&chunk[4], "zzZz", 4);
    Bytes chunks;
    chunks.reserve(totalBytes + chunk.size());
    // Adds whole chunks until the total is reached, so it may overshoot: a total of 100 with 28
    // data bytes gives three chunks of 40, or 120 bytes.
    while (chunks.size() < totalBytes)
        chunks.insert(chunks.end(), chunk.begin(), chunk.end());
    png.insert(png.end() - 12, chunks.begin(), chunks.end());
    return png;
}

std::size_t FindBytes(const Bytes& bytes, const char* what, std::size_t length)
{
    for (std::size_t at = 0; at + length <= bytes.size(); ++at)
        if (std::memcmp(&bytes[at], what, length) == 0)
            return at;
    return bytes.size();
}

// Takes all that follows the box's type up to the end of the file, so the code stream's box has to
// be the last. Without such a box the result is empty.
Bytes Codestream(const Bytes& jp2)
{
    const std::size_t box = FindBytes(jp2, "jp2c", 4);
    return Bytes(jp2.begin() + long(std::min(box + 4, jp2.size())), jp2.end());
}

Bytes PatchSiz(Bytes stream, std::uint32_t width, std::uint32_t height, std::uint32_t tileWidth,
               std::uint32_t tileHeight)
{
    // SIZ: length, capabilities, the grid's size, the picture's offset in it, the tile's size.
    const std::size_t siz = FindBytes(stream, "\xFF\x51", 2);
    // Also true when the marker isn't found, since FindBytes then returns the size; the stream
    // goes back unchanged.
    if (siz + 30 > stream.size())
        return stream;
    Put(stream, siz + 6, width, 4, true);
    Put(stream, siz + 10, height, 4, true);
    Put(stream, siz + 22, tileWidth, 4, true);
    Put(stream, siz + 26, tileHeight, 4, true);
    return stream;
}

// The exponents are stored less 2, so blocks of 64 pixels, log2 = 6, are written as 4. log2 must
// be at least 2.
Bytes PatchCodeBlocks(Bytes stream, int log2)
{
    // COD: length, style, progression order, layers, colour transform, then the levels and
    // the code blocks' width and height, each as its exponent less 2.
    const std::size_t cod = FindBytes(stream, "\xFF\x52", 2);
    if (cod + 12 > stream.size())
        return stream;
    stream[cod + 10] = static_cast<unsigned char>(log2 - 2);
    stream[cod + 11] = static_cast<unsigned char>(log2 - 2);
    return stream;
}

// Only the declared sizes change: the coded data still belongs to a 32 × 32 picture.
Bytes J2kDeclaring(std::uint32_t width, std::uint32_t height, std::uint32_t tileWidth,
                   std::uint32_t tileHeight)
{
    return PatchSiz(Codestream(Encoded(".jp2", TexturedPicture({32, 32}))), width, height, tileWidth,
                    tileHeight);
}

Bytes J2kWithComment(const Bytes& stream, std::size_t at, const std::string& text)
{
    // COM: marker, length, registration (1: Latin text), then the text, put right after
    // SIZ and padded so that `text` starts at `at`.
    const std::size_t siz = FindBytes(stream, "\xFF\x51", 2);
    // The segment's length counts itself but not its marker, hence the extra 2. With SIZ at 2 and
    // a length of 47, the next segment starts at 51 and the text could start at 57; reaching 128
    // takes 71 spaces. If `at` is already passed, the text follows unpadded.
    const std::size_t after = siz + 2 + (std::size_t(stream[siz + 2]) << 8 | stream[siz + 3]);
    const std::size_t textAt = after + 6;
    Bytes comment = {0xFF, 0x64, 0, 0, 0, 1};
    comment.resize(comment.size() + (at > textAt ? at - textAt : 0), ' ');
    comment.insert(comment.end(), text.begin(), text.end());
    // The length field has two bytes, so padding and text together must stay below 64 KiB.
    Put(comment, 2, std::uint32_t(comment.size() - 2), 2, true);
    Bytes out(stream.begin(), stream.begin() + long(after));
    out.insert(out.end(), comment.begin(), comment.end());
    out.insert(out.end(), stream.begin() + long(after), stream.end());
    return out;
}

// The stream must contain an SOT. The new segment goes in 12 bytes after its start, at the head of
// the tile part's header.
Bytes J2kWithTilePartSegment(const Bytes& stream, const Bytes& segment)
{
    // SOT: marker, length 10, tile, the tile part's length from the marker on, its index and
    // count; the tile part's header follows it.
    const std::size_t sot = FindBytes(stream, "\xFF\x90\x00\x0A", 4);
    Bytes out(stream.begin(), stream.begin() + long(sot + 12));
    const std::uint32_t length = std::uint32_t(stream[sot + 6]) << 24 | std::uint32_t(stream[sot + 7]) << 16 |
                                 std::uint32_t(stream[sot + 8]) << 8 | stream[sot + 9];
    // The tile part's length must grow with the segment, or a reader would look for the next tile
    // part too early.
    Put(out, sot + 6, length + std::uint32_t(segment.size()), 4, true);
    out.insert(out.end(), segment.begin(), segment.end());
    out.insert(out.end(), stream.begin() + long(sot + 12), stream.end());
    return out;
}

Bytes CodingStyle(int log2Blocks, int log2Precincts)
{
    // COD: style (1 when precinct sizes follow), LRCP order, one layer, no colour transform,
    // five levels, the code blocks' exponents less 2, no block options, the 5/3 wavelet.
    Bytes cod = {0xFF,
                 0x52,
                 0,
                 0,
                 static_cast<unsigned char>(log2Precincts > 0 ? 1 : 0),
                 0,
                 0,
                 1,
                 0,
                 5,
                 static_cast<unsigned char>(log2Blocks - 2),
                 static_cast<unsigned char>(log2Blocks - 2),
                 0,
                 1};
    // Five levels give six resolutions, each with one byte: the height's exponent in the high half
    // and the width's in the low, so 7 gives 0x77. An exponent must fit four bits.
    if (log2Precincts > 0)
        cod.insert(cod.end(), 6, static_cast<unsigned char>(log2Precincts << 4 | log2Precincts));
    // Leaves out the marker's two bytes: 12 without precincts, 18 with them.
    Put(cod, 2, std::uint32_t(cod.size() - 2), 2, true);
    return cod;
}

Bytes JpegTiff(std::uint32_t width, std::uint32_t rows, const Bytes& jpeg)
{
    return StripTiff(width, rows, 7, rows, jpeg);
}

Bytes TiffOfStrips(std::uint32_t width, std::uint32_t rowsPerStrip, std::uint32_t compression,
                   const std::vector<Bytes>& strips, std::size_t pointed)
{
    // The header, each strip's bytes that is written, then the offsets and byte counts,
    // then the directory.
    Bytes tiff = {'I', 'I', 42, 0, 0, 0, 0, 0};
    std::vector<std::uint32_t> offsets;
    std::vector<std::uint32_t> counts;
    for (const Bytes& strip : strips) {
        offsets.push_back(std::uint32_t(tiff.size()));
        counts.push_back(std::uint32_t(strip.size()));
        tiff.insert(tiff.end(), strip.begin(), strip.end());
        if (tiff.size() % 2 != 0)
            tiff.push_back(0);
    }
    while (offsets.size() < pointed) {
        offsets.push_back(offsets.front());
        counts.push_back(counts.front());
    }
    const auto array = [&tiff](const std::vector<std::uint32_t>& values) {
        const std::uint32_t at = std::uint32_t(tiff.size());
        tiff.resize(tiff.size() + 4 * values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            Put(tiff, at + 4 * i, values[i], 4, false);
        return at;
    };
    const std::uint32_t offsetsAt = array(offsets);
    const std::uint32_t countsAt = array(counts);
    const struct
    {
        std::uint16_t tag, type;
        std::uint32_t count, value;
    } entries[] = {
        {256, 4, 1, width},
        {257, 4, 1, rowsPerStrip * std::uint32_t(offsets.size())},
        {258, 3, 1, 8},
        {259, 3, 1, compression},
        {262, 3, 1, 1},
        {273, 4, std::uint32_t(offsets.size()), offsetsAt},
        {277, 3, 1, 1},
        {278, 4, 1, rowsPerStrip},
        {279, 4, std::uint32_t(counts.size()), countsAt},
    };
    const std::size_t directory = tiff.size();
    Put(tiff, 4, std::uint32_t(directory), 4, false);
    tiff.resize(directory + 2 + 12 * std::size(entries) + 4, 0);
    Put(tiff, directory, std::uint32_t(std::size(entries)), 2, false);
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const std::size_t at = directory + 2 + 12 * i;
        Put(tiff, at, entries[i].tag, 2, false);
        Put(tiff, at + 2, entries[i].type, 2, false);
        Put(tiff, at + 4, entries[i].count, 4, false);
        // One value is held in the entry itself; more are where it points.
        Put(tiff, at + 8, entries[i].value, entries[i].type == 3 && entries[i].count == 1 ? 2 : 4, false);
    }
    return tiff;
}

Bytes J2kPadded(Bytes stream, std::size_t bytes)
{
    const std::size_t siz = FindBytes(stream, "\xFF\x51", 2);
    const std::size_t after = siz + 2 + (std::size_t(stream[siz + 2]) << 8 | stream[siz + 3]);
    Bytes comments;
    for (std::size_t left = bytes; left > 0;) {
        const std::size_t text = std::min<std::size_t>(left, 60000);
        const std::size_t length = text + 4;
        const Bytes head = {0xFF, 0x64, std::uint8_t(length >> 8), std::uint8_t(length), 0, 1};
        comments.insert(comments.end(), head.begin(), head.end());
        comments.resize(comments.size() + text, 'x');
        left -= text;
    }
    stream.insert(stream.begin() + long(after), comments.begin(), comments.end());
    return stream;
}

