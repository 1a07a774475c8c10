// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportDecoders.h"

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <cstring>

// A GIF's first frame, decoded here rather than by a library: the import shows only the
// first frame, and a file of millions of frames, or of LZW codes that expand without end,
// costs a general reader seconds and hundreds of megabytes. Here every block before the
// first frame is passed over once, and the frame's codes are decoded until the frame is
// full, each code giving at least a pixel: the work is bounded by the file's bytes and the
// frame's pixels.

namespace
{

constexpr int kMaxCodeBits = 12;
constexpr int kCodes = 1 << kMaxCodeBits;

struct Frame
{
    int left, top, width, height;
    bool interlaced;
};

class Bytes
{
public:
    Bytes(const unsigned char* data, std::size_t size) : m_data(data), m_size(size) {}
    bool Has(std::size_t count) const { return m_at <= m_size && count <= m_size - m_at; }
    unsigned Byte() { return Has(1) ? m_data[m_at++] : 0; }
    unsigned Word()
    {
        const unsigned low = Byte();
        return low | Byte() << 8;
    }
    const unsigned char* Here() const { return m_data + m_at; }
    void Skip(std::size_t count) { m_at = Has(count) ? m_at + count : m_size + 1; }
    bool Failed() const { return m_at > m_size; }

    // Passes over a run of sub-blocks, to its empty one.
    void SkipSubBlocks()
    {
        for (unsigned length = Byte(); length != 0 && !Failed(); length = Byte())
            Skip(length);
    }

private:
    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The frame's row that the `n`th row of its data fills: interlaced data comes in four
// passes, every eighth row from 0, every eighth from 4, every fourth from 2, every other
// from 1.
int RowOf(int n, int height, bool interlaced)
{
    if (!interlaced)
        return n;
    const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (const auto& pass : passes) {
        const int rows = height > pass[0] ? (height - pass[0] + pass[1] - 1) / pass[1] : 0;
        if (n < rows)
            return pass[0] + n * pass[1];
        n -= rows;
    }
    return height;
}

// Lays the frame's colour indices on the picture as they come, clipped to it.
class Painter
{
public:
    Painter(cv::Mat& bgra, const Frame& frame, const unsigned char* colours, unsigned count, int transparent)
        : m_bgra(bgra), m_frame(frame), m_colours(colours), m_count(count), m_transparent(transparent)
    {
    }
    bool Full() const { return m_done >= std::uint64_t(m_frame.width) * std::uint64_t(m_frame.height); }
    void Put(unsigned index)
    {
        const int x = m_frame.left + int(m_done % std::uint64_t(m_frame.width));
        const int y = m_frame.top + RowOf(int(m_done / std::uint64_t(m_frame.width)), m_frame.height,
                                          m_frame.interlaced);
        ++m_done;
        if (x >= m_bgra.cols || y >= m_bgra.rows || int(index) == m_transparent)
            return;
        unsigned char* out = m_bgra.ptr(y) + std::size_t(x) * 4;
        const unsigned char* colour = index < m_count ? m_colours + 3 * index : nullptr;
        out[0] = colour != nullptr ? colour[2] : 0;
        out[1] = colour != nullptr ? colour[1] : 0;
        out[2] = colour != nullptr ? colour[0] : 0;
        out[3] = 255;
    }

private:
    cv::Mat& m_bgra;
    Frame m_frame;
    const unsigned char* m_colours;
    unsigned m_count;
    int m_transparent;
    std::uint64_t m_done = 0;
};

// The frame's LZW codes, read across its sub-blocks, until the frame is full or its
// codes end. False when its data is broken before the frame is full.
bool DecodeCodes(Bytes& in, unsigned minimumBits, Painter& painter)
{
    if (minimumBits < 2 || minimumBits > 8)
        return false;
    const unsigned clear = 1u << minimumBits;
    const unsigned end = clear + 1;
    std::array<std::uint16_t, kCodes> prefix{};
    std::array<std::uint8_t, kCodes> suffix{};
    std::array<std::uint8_t, kCodes> first{};
    std::array<std::uint8_t, kCodes + 1> stack{};
    for (unsigned c = 0; c < clear; ++c)
        suffix[c] = first[c] = std::uint8_t(c);
    unsigned bits = minimumBits + 1;
    unsigned next = clear + 2;
    int previous = -1;
    std::uint32_t buffer = 0;
    unsigned held = 0;
    unsigned left = 0; // bytes left in the current sub-block
    while (!painter.Full()) {
        while (held < bits) {
            if (left == 0) {
                left = in.Byte();
                if (left == 0 || in.Failed())
                    return false;
            }
            buffer |= std::uint32_t(in.Byte()) << held;
            held += 8;
            --left;
            if (in.Failed())
                return false;
        }
        const unsigned code = buffer & ((1u << bits) - 1);
        buffer >>= bits;
        held -= bits;
        if (code == clear) {
            bits = minimumBits + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        if (code == end)
            return false;
        if (previous < 0) {
            if (code >= clear)
                return false;
            painter.Put(code);
            previous = int(code);
            continue;
        }
        if (code > next || (code == next && next >= unsigned(kCodes)))
            return false;
        // A code not yet in the table is the previous string and its own first byte.
        unsigned depth = 0;
        unsigned walk = code == next ? unsigned(previous) : code;
        if (code == next)
            stack[depth++] = first[previous];
        while (walk >= clear) {
            stack[depth++] = suffix[walk];
            walk = prefix[walk];
        }
        stack[depth++] = std::uint8_t(walk);
        if (next < unsigned(kCodes)) {
            prefix[next] = std::uint16_t(previous);
            suffix[next] = std::uint8_t(walk);
            first[next] = first[previous];
            ++next;
            if (next == (1u << bits) && bits < unsigned(kMaxCodeBits))
                ++bits;
        }
        while (depth > 0 && !painter.Full())
            painter.Put(stack[--depth]);
        previous = int(code);
    }
    return true;
}

} // namespace

cv::Size DeclaredGifSize(const unsigned char* data, std::size_t size)
{
    if (size < 13 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0))
        return {};
    const cv::Size screen(int(data[6] | data[7] << 8), int(data[8] | data[9] << 8));
    return WithinPictureLimits(screen) ? screen : cv::Size();
}

cv::Mat DecodeGif(const unsigned char* data, std::size_t size)
{
    const cv::Size screen = DeclaredGifSize(data, size);
    if (screen.empty())
        return {};
    Bytes in(data, size);
    in.Skip(10);
    const unsigned flags = in.Byte();
    in.Skip(2);
    const unsigned globalCount = (flags & 0x80) != 0 ? 2u << (flags & 7) : 0;
    const unsigned char* global = in.Here();
    in.Skip(3 * globalCount);
    int transparent = -1;
    while (!in.Failed()) {
        const unsigned block = in.Byte();
        if (block == 0x21) {
            const unsigned label = in.Byte();
            // The graphic control extension says which index is transparent.
            if (label == 0xF9 && in.Has(5) && in.Here()[0] == 4) {
                transparent = (in.Here()[1] & 1) != 0 ? int(in.Here()[4]) : -1;
            }
            in.SkipSubBlocks();
            continue;
        }
        if (block != 0x2C)
            return {}; // the trailer, or what no GIF holds, before any frame
        Frame frame{};
        frame.left = int(in.Word());
        frame.top = int(in.Word());
        frame.width = int(in.Word());
        frame.height = int(in.Word());
        const unsigned frameFlags = in.Byte();
        frame.interlaced = (frameFlags & 0x40) != 0;
        const unsigned localCount = (frameFlags & 0x80) != 0 ? 2u << (frameFlags & 7) : 0;
        const unsigned char* colours = localCount > 0 ? in.Here() : global;
        const unsigned count = localCount > 0 ? localCount : globalCount;
        in.Skip(3 * localCount);
        if (in.Failed() || !WithinPictureLimits({frame.width, frame.height}))
            return {};
        // What the frame leaves uncovered is transparent, and so shown on white.
        cv::Mat bgra(screen, CV_8UC4, cv::Scalar::all(0));
        Painter painter(bgra, frame, colours, count, transparent);
        if (!DecodeCodes(in, in.Byte(), painter))
            return {};
        return OnWhite(bgra);
    }
    return {};
}
