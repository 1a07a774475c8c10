// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureDecoders.h"
#include "PictureLimits.h"
#include "RasterRows.h"

#include <array>
#include <cstdint>
#include <vector>

namespace
{

// The old and the standard types store blue first; the RGB type red first.
constexpr std::uint32_t kRunLength = 2, kRgb = 3;
constexpr std::uint32_t kNoMap = 0, kRgbMap = 1;
// Starts a run: 0x80 n v stands for n + 1 copies of v, and 0x80 0 for one plain 0x80 byte.
constexpr unsigned kEscape = 0x80;

struct Header
{
    // In the order the file stores them. The word at offset 16, between depth and type, is left
    // out, since the size of the rows is worked out from width, height and depth.
    std::uint32_t width, height, depth, type, mapType, mapLength;
};

// The rows as stored, each padded to 16 bits; run-length data expanded first. A run
// cannot make more bytes than the rows hold, so a file of a few runs costs no more than
// the picture it declares.
bool Rows(const RasterBytes& in, const Header& header, std::uint64_t at, std::uint64_t size,
          std::vector<unsigned char>& rows)
{
    // Types 0, 1 and 3 all store their rows plainly.
    if (header.type != kRunLength) {
        if (!in.Has(at, size))
            return false;
        rows.assign(in.At(at), in.At(at) + size);
        return true;
    }
    rows.clear();
    rows.reserve(size);
    // Each pass reads and appends at least one byte, so the loop ends; data that stops before the
    // rows are full fails, and bytes after them are ignored.
    while (rows.size() < size) {
        if (!in.Has(at, 1))
            return false;
        const unsigned byte = in.At(at)[0];
        if (byte != kEscape) {
            rows.push_back(static_cast<unsigned char>(byte));
            ++at;
            continue;
        }
        if (!in.Has(at, 2))
            return false;
        const unsigned count = in.At(at)[1];
        if (count == 0) {
            rows.push_back(static_cast<unsigned char>(kEscape));
            at += 2;
            continue;
        }
        if (!in.Has(at, 3))
            return false;
        // With 3 of 6 bytes still to fill, 80 04 FF adds three FF, not five. The cut keeps the
        // rows at exactly `size` bytes.
        rows.insert(rows.end(), std::min<std::uint64_t>(count + 1, size - rows.size()), in.At(at)[2]);
        at += 3;
    }
    return true;
}

std::vector<std::array<unsigned char, 3>> Palette(const RasterBytes& in, const Header& header)
{
    // Two entries for depth 1, otherwise 256. They start out black, so a pixel whose index lies
    // past a short map comes out black.
    std::vector<std::array<unsigned char, 3>> palette(std::size_t(1)
                                                      << std::min<std::uint32_t>(header.depth, 8));
    if (header.mapType == kRgbMap) {
        // Three planes, red, green then blue, of as many entries each.
        const std::uint32_t entries = header.mapLength / 3;
        // Stored blue first, as Convert writes them. In a 768-byte map, entry 5 takes blue from
        // byte 517 of the map, green from 261 and red from 5.
        for (std::uint32_t i = 0; i < entries && i < palette.size(); ++i)
            palette[i] = {in.At(32)[2 * entries + i], in.At(32)[entries + i], in.At(32)[i]};
        return palette;
    }
    const unsigned last = unsigned(palette.size() - 1);
    for (unsigned i = 0; i <= last; ++i) {
        // Without a map one bit is black on white, and eight bits are grey.
        const unsigned char grey = static_cast<unsigned char>(header.depth == 1 ? (i ? 0 : 255) : i);
        palette[i] = {grey, grey, grey};
    }
    return palette;
}

void Convert(const Header& header, const std::vector<unsigned char>& rows, std::uint64_t stride,
             const std::vector<std::array<unsigned char, 3>>& palette, cv::Mat& picture)
{
    const bool rgb = header.type == kRgb;
    for (std::uint32_t y = 0; y < header.height; ++y) {
        const unsigned char* row = rows.data() + stride * y;
        unsigned char* out = picture.ptr(int(y));
        for (std::uint32_t x = 0; x < header.width; ++x, out += 3) {
            // The sample is masked to `depth` bits and the palette has an entry for each such
            // value, so the index stays in range.
            if (header.depth <= 8) {
                const auto& colour = palette[PackedSample(row, x, int(header.depth))];
                out[0] = colour[0];
                out[1] = colour[1];
                out[2] = colour[2];
                continue;
            }
            // 32-bit pixels lead with a pad byte.
            const unsigned char* p = row + x * (header.depth / 8) + (header.depth == 32 ? 1 : 0);
            // The output is blue, green, red, so only the RGB type swaps its outer bytes.
            out[0] = rgb ? p[2] : p[0];
            out[1] = p[1];
            out[2] = rgb ? p[0] : p[2];
        }
    }
}

} // namespace

cv::Mat DecodeSunRaster(const unsigned char* data, std::size_t size, const PictureBounds& bounds)
{
    const RasterBytes in(data, size);
    // This one check covers all the header words read below.
    if (!in.Has(0, 32) || in.Big(0, 4) != 0x59A66A95)
        return cv::Mat();
    const Header header{in.Big(4, 4),  in.Big(8, 4),  in.Big(12, 4),
                        in.Big(20, 4), in.Big(24, 4), in.Big(28, 4)};
    const bool depth = header.depth == 1 || header.depth == 8 || header.depth == 24 || header.depth == 32;
    // A map must be whole triples and at most 256 entries. With kNoMap, any bytes counted by
    // mapLength are skipped and the grey palette is used.
    const bool map = header.mapType == kNoMap || (header.mapType == kRgbMap && header.depth <= 8 &&
                                                  header.mapLength <= 3 * 256 && header.mapLength % 3 == 0);
    // A side equal to bounds.side is already refused.
    if (!depth || !map || header.type > kRgb || header.width == 0 || header.height == 0 ||
        header.width >= std::uint32_t(bounds.side) || header.height >= std::uint32_t(bounds.side) ||
        !in.Has(32, header.mapLength))
        return cv::Mat();
    // Rounded up to whole 16-bit units, in 64 bits so that the product cannot wrap: 3 pixels of 24
    // bits are 72 bits, giving 10 bytes, the last one padding.
    const std::uint64_t stride = (std::uint64_t(header.width) * header.depth + 15) / 16 * 2;
    std::vector<unsigned char> rows;
    // The rows follow the map, and are read before the picture is allocated, so a file cut short
    // fails first.
    if (!Rows(in, header, 32 + std::uint64_t(header.mapLength), stride * header.height, rows))
        return cv::Mat();
    cv::Mat picture(int(header.height), int(header.width), CV_8UC3);
    Convert(header, rows, stride, Palette(in, header), picture);
    return picture;
}
