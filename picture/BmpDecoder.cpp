// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureDecoders.h"
#include "PictureLimits.h"
#include "RasterRows.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{

// Decodes a BMP held in memory into rows of blue, green, red and, if asked for and present, alpha.
// DecodeBmp has ReadLayout bring either kind of header to one Layout, and checks the sides against
// the bounds before the picture is allocated. Plain rows then go through ReadRows, which gets each
// pixel's colour from Pixel. Run-length data is walked by RunLength twice, first without a picture
// and then painting into one. Input that fails a check gives an empty matrix.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;

using Colour = std::array<unsigned char, 3>; // blue, green, red

// The header's facts in one form. For 1, 4 and 8 bits ReadLayout leaves exactly 2^bits palette
// entries, so a sample of that depth has an entry to index; the masks are filled for 16 and 32
// bits only.
struct Layout
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::array<std::uint32_t, 3> masks{}; // red, green, blue
    std::uint32_t alphaMask = 0;
    std::vector<Colour> palette;
    std::uint64_t pixels = 0; // where the rows start
};

// One channel of a bit-field pixel, widened or narrowed to 8 bits by shifting.
unsigned char Channel(std::uint32_t value, std::uint32_t mask)
{
    // With no bit set, the search below for the lowest one would not end within the 32 bits.
    if (mask == 0)
        return 0;
    int shift = 0;
    while ((mask >> shift & 1) == 0)
        ++shift;
    int width = 0;
    while (shift + width < 32 && (mask >> (shift + width) & 1) != 0)
        ++width;
    const std::uint32_t channel = (value & mask) >> shift;
    // Mask 0x7C00 gives shift 10 and width 5, so a full channel of 31 becomes 31 << 3 = 248, not
    // 255. A 10-bit channel loses its lowest 2 bits instead.
    return static_cast<unsigned char>(width >= 8 ? channel >> (width - 8) : channel << (8 - width));
}

bool ReadPalette(const RasterBytes& in, std::uint64_t at, std::uint64_t count, int entryBytes, Layout& layout)
{
    // The whole table is checked at once, so the reads in the loop need no check of their own.
    if (!in.Has(at, count * std::uint64_t(entryBytes)))
        return false;
    for (std::uint64_t i = 0; i < count; ++i)
        layout.palette.push_back(
            {in.At(at)[i * entryBytes], in.At(at)[i * entryBytes + 1], in.At(at)[i * entryBytes + 2]});
    // The file may list fewer colours than its samples can name: with 10 colours at 4 bits,
    // entries 10 to 15 become black.
    layout.palette.resize(std::size_t(1) << layout.bits, Colour{0, 0, 0});
    return true;
}

bool ReadLayout(const RasterBytes& in, Layout& layout)
{
    // The 14 bytes of the file header and the 12 of the shortest header accepted.
    if (!in.Has(0, 26))
        return false;
    layout.pixels = in.Little(10, 4);
    const std::uint32_t header = in.Little(14, 4);
    int entryBytes = 4;
    std::uint32_t colours = 0;
    if (header == 12) {
        // The 12-byte header has 16-bit unsigned sides, no compression field and palette entries
        // of 3 bytes, so its rows are bottom up and plain.
        layout.width = in.Little(18, 2);
        layout.height = in.Little(20, 2);
        layout.bits = int(in.Little(24, 2));
        entryBytes = 3;
    } else {
        if (header < 40 || !in.Has(14, header))
            return false;
        layout.width = in.Little(18, 4);
        const std::int32_t height = std::int32_t(in.Little(22, 4));
        layout.topDown = height < 0;
        // Widened to 64 bits first, since -2^31 has no positive counterpart in 32 bits.
        layout.height = std::uint32_t(std::llabs(std::int64_t(height)));
        layout.bits = int(in.Little(28, 2));
        layout.compression = in.Little(30, 4);
        colours = in.Little(46, 4);
    }
    if (layout.compression == kBitFields || layout.compression == kAlphaBitFields) {
        // In the header from its 52-byte form on, after a 40-byte one.
        if (!in.Has(54, 12))
            return false;
        layout.masks = {in.Little(54, 4), in.Little(58, 4), in.Little(62, 4)};
        // The alpha mask follows in a header of 56 bytes or more, or with the scheme that names it.
        if (layout.bits == 32 && (header >= 56 || layout.compression == kAlphaBitFields) && in.Has(66, 4))
            layout.alphaMask = in.Little(66, 4);
    } else if (layout.bits == 16) {
        layout.masks = {0x7C00, 0x03E0, 0x001F};
    } else if (layout.bits == 32) {
        layout.masks = {0xFF0000, 0xFF00, 0xFF};
    }
    const bool paletted = layout.bits == 1 || layout.bits == 4 || layout.bits == 8;
    const bool fields = layout.compression == kBitFields || layout.compression == kAlphaBitFields;
    // A scheme has to match its depth: run lengths need 8 or 4 bits, bit fields 16 or 32. Of the
    // scheme numbers, 0 to 3 and 6 get through; 4, 5 and those above 6 are refused.
    if ((layout.compression == kRle8 && layout.bits != 8) ||
        (layout.compression == kRle4 && layout.bits != 4) ||
        (fields && layout.bits != 16 && layout.bits != 32) || layout.compression > kAlphaBitFields ||
        (layout.compression > kBitFields && !fields) ||
        (!paletted && layout.bits != 16 && layout.bits != 24 && layout.bits != 32))
        return false;
    if (!paletted)
        return true;
    const std::uint64_t most = std::uint64_t(1) << layout.bits;
    // A count of 0 stands for the full palette, and a larger one than the depth can address is cut
    // down to it.
    const std::uint64_t count = colours == 0 || colours > most ? most : colours;
    return ReadPalette(in, 14 + std::uint64_t(header), count, entryBytes, layout);
}

Colour Pixel(const Layout& layout, const unsigned char* row, std::uint32_t x)
{
    switch (layout.bits) {
    case 24:
        return {row[x * 3], row[x * 3 + 1], row[x * 3 + 2]};
    case 16:
    case 32: {
        const unsigned char* p = row + x * std::uint32_t(layout.bits / 8);
        const std::uint32_t value =
            layout.bits == 16 ? std::uint32_t(p[0] | p[1] << 8)
                              : std::uint32_t(p[0] | p[1] << 8 | p[2] << 16) | std::uint32_t(p[3]) << 24;
        return {Channel(value, layout.masks[2]), Channel(value, layout.masks[1]),
                Channel(value, layout.masks[0])};
    }
    default:
        return layout.palette[PackedSample(row, x, layout.bits)];
    }
}

std::uint32_t Word(const unsigned char* row, std::uint32_t x)
{
    const unsigned char* p = row + x * 4;
    // The top byte is widened before its shift: as an int, a value from 0x80 up would not fit
    // after moving 24 places.
    return std::uint32_t(p[0] | p[1] << 8 | p[2] << 16) | std::uint32_t(p[3]) << 24;
}

bool ReadRows(const RasterBytes& in, const Layout& layout, cv::Mat& picture)
{
    const int channels = picture.channels();
    // Rows are padded to whole 4-byte words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes.
    const std::uint64_t stride = (std::uint64_t(layout.width) * std::uint64_t(layout.bits) + 31) / 32 * 4;
    if (!in.Has(layout.pixels, stride * layout.height))
        return false;
    for (std::uint32_t y = 0; y < layout.height; ++y) {
        const unsigned char* row = in.At(layout.pixels + stride * y);
        // The file's first row is the picture's last one unless the layout is top down.
        unsigned char* out = picture.ptr(int(layout.topDown ? y : layout.height - 1 - y));
        for (std::uint32_t x = 0; x < layout.width; ++x, out += channels) {
            const Colour colour = Pixel(layout, row, x);
            out[0] = colour[0];
            out[1] = colour[1];
            out[2] = colour[2];
            // A fourth channel exists only with an alpha mask, which ReadLayout reads for 32 bits
            // alone, so Word's 4 bytes are exactly this pixel.
            if (channels == 4)
                out[3] = Channel(Word(row, x), layout.alphaMask);
        }
    }
    return true;
}

// The run-length schemes: pixels they skip keep the palette's first colour. Without a
// picture, the runs are only walked, to see that they hold together before the picture
// is set aside: a run past its row a few bytes in would otherwise cost the whole picture.
class RunLength
{
public:
    RunLength(const Layout& layout, cv::Mat* picture) : m_layout(layout), m_picture(picture) {}
    bool Read(const RasterBytes& in);

private:
    // Paints one pixel and moves right. Read lets m_y reach the height, after the end of the last
    // row, so the bounds test is what keeps a run there from being written outside the picture.
    void Put(unsigned index)
    {
        if (m_picture != nullptr && m_x < m_layout.width && m_y < m_layout.height) {
            const Colour& colour = m_layout.palette[index];
            unsigned char* out = m_picture->ptr(int(m_layout.height - 1 - m_y)) + std::size_t(m_x) * 3;
            out[0] = colour[0];
            out[1] = colour[1];
            out[2] = colour[2];
        }
        ++m_x;
    }
    bool Absolute(const RasterBytes& in, std::uint64_t& at, unsigned count);

    const Layout& m_layout;
    cv::Mat* m_picture;
    std::uint32_t m_x = 0;
    std::uint32_t m_y = 0;
};

// Takes `count` samples spelled out one by one. `at` comes in on the first sample and leaves just
// after the padding; a run longer than the rest of the row is refused, not wrapped.
bool RunLength::Absolute(const RasterBytes& in, std::uint64_t& at, unsigned count)
{
    const bool four = m_layout.bits == 4;
    // Two 4-bit samples share a byte: 5 samples take 3 bytes, and `at` moves on by 4.
    const std::uint64_t bytes = four ? (count + 1) / 2 : count;
    if (!in.Has(at, bytes) || m_x + std::uint64_t(count) > m_layout.width)
        return false;
    if (m_picture == nullptr)
        m_x += count;
    for (unsigned i = 0; m_picture != nullptr && i < count; ++i)
        Put(four ? PackedSample(in.At(at), i, 4) : in.At(at)[i]);
    at += (bytes + 1) / 2 * 2; // runs end on a 16-bit boundary
    return true;
}

// Goes through byte pairs. A first byte above 0 repeats the second that many times; after a 0, the
// second byte means end of row (0), end of picture (1), a move (2) or that many samples spelled
// out (3 and up). Only the end-of-picture code gives true.
bool RunLength::Read(const RasterBytes& in)
{
    const bool four = m_layout.bits == 4;
    for (std::uint64_t at = m_layout.pixels; in.Has(at, 2); at += 2) {
        const unsigned count = in.At(at)[0];
        const unsigned value = in.At(at)[1];
        if (count > 0) {
            if (m_x + std::uint64_t(count) > m_layout.width)
                return false;
            if (m_picture == nullptr)
                m_x += count;
            // At 4 bits the value's two halves take turns, the high one first: count 5 with 0x3A
            // paints 3, A, 3, A, 3.
            for (unsigned i = 0; m_picture != nullptr && i < count; ++i)
                Put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
        } else if (value == 0) {
            m_x = 0;
            if (++m_y > m_layout.height)
                return false;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (!in.Has(at + 2, 2))
                return false;
            // Both distances are unsigned bytes, so a move goes only right and on to later rows.
            m_x += in.At(at)[2];
            m_y += in.At(at)[3];
            if (m_x > m_layout.width || m_y > m_layout.height)
                return false;
            at += 2;
        } else {
            at += 2;
            if (!Absolute(in, at, value))
                return false;
            // Absolute leaves `at` on the next pair already, so the loop's own step of 2 is taken
            // back beforehand.
            at -= 2;
        }
    }
    return false; // cut short before its end
}

} // namespace

cv::Mat DecodeBmp(const unsigned char* data, std::size_t size, const PictureBounds& bounds, bool alpha)
{
    const RasterBytes in(data, size);
    Layout layout;
    if (!ReadLayout(in, layout) || layout.width == 0 || layout.height == 0 ||
        layout.width >= std::uint32_t(bounds.side) || layout.height >= std::uint32_t(bounds.side))
        return cv::Mat();
    const bool runLength = layout.compression == kRle8 || layout.compression == kRle4;
    // Put counts its rows from the bottom, so a top-down run-length picture is refused.
    if (runLength && (layout.topDown || !RunLength(layout, nullptr).Read(in)))
        return cv::Mat();
    const bool withAlpha = alpha && !runLength && layout.alphaMask != 0;
    cv::Mat picture(int(layout.height), int(layout.width), withAlpha ? CV_8UC4 : CV_8UC3);
    if (runLength) {
        const Colour first = layout.palette[0];
        picture.setTo(cv::Scalar(first[0], first[1], first[2]));
        return RunLength(layout, &picture).Read(in) ? picture : cv::Mat();
    }
    return ReadRows(in, layout, picture) ? picture : cv::Mat();
}
