// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureDecoders.h"
#include "PictureLimits.h"
#include "RasterRows.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace
{

// Turns the bytes of a PNM picture, plain or raw, into an 8-bit blue-green-red matrix, or an empty
// one when the header or a row cannot be read. DecodePnm takes the header first, since the kind,
// width and largest sample value decide how ReadRow reads a row: through ReadBits for kinds 1 and
// 4, through ReadSamples for the others. They share one Reader, whose position only moves forward,
// so each row must leave it exactly where the next begins. The Reader refers to the bytes without
// owning them, so they must outlive it.
struct Reader
{
    const RasterBytes& in;
    std::uint64_t at;

    int Next() { return in.Has(at, 1) ? in.At(at++)[0] : -1; }

    // A decimal number past white space and comments; the byte after it is used up, as the
    // gate reads the header (PictureHeader.cpp).
    std::optional<std::uint32_t> Number()
    {
        int code = Next();
        while (code >= 0 && !std::isdigit(code)) {
            if (code == '#') {
                do
                    code = Next();
                while (code >= 0 && code != '\n' && code != '\r');
            } else if (!std::isspace(code)) {
                return std::nullopt;
            }
            code = Next();
        }
        std::uint64_t value = 0;
        for (; code >= 0 && std::isdigit(code); code = Next()) {
            value = value * 10 + std::uint64_t(code - '0');
            // Checked at each digit, so the 64-bit value cannot wrap however long the number is.
            if (value > 0xFFFF'FFFFu)
                return std::nullopt;
        }
        // Data that ends before any digit gives nothing; a nonzero number cut off by the end still
        // counts.
        return code < 0 && value == 0 ? std::nullopt : std::optional<std::uint32_t>(std::uint32_t(value));
    }

    // A plain PBM's digit, which needs no space after it.
    std::optional<unsigned> Bit()
    {
        for (int code = Next(); code >= 0; code = Next()) {
            if (code == '0' || code == '1')
                return unsigned(code - '0');
            if (code == '#') {
                while (code >= 0 && code != '\n' && code != '\r')
                    code = Next();
            } else if (!std::isspace(code)) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    }
};

struct Header
{
    int kind; // 1 to 6, as in the magic number
    std::uint32_t width, height, most;
    int channels() const { return kind == 3 || kind == 6 ? 3 : 1; }
};

unsigned char Scaled(std::uint32_t value, std::uint32_t most)
{
    if (value > most)
        value = most;
    // Adding half of `most` rounds to nearest: 512 of 1023 gives (130560 + 511) / 1023 = 128,
    // where plain division would give 127.
    return static_cast<unsigned char>(most == 255 ? value : (std::uint64_t(value) * 255 + most / 2) / most);
}

// The samples of one row, `channels` to a pixel, as 8 bits.
bool ReadSamples(Reader& reader, const Header& header, unsigned char* samples, std::uint32_t count)
{
    const bool plain = header.kind <= 3;
    const int bytes = header.most > 255 ? 2 : 1;
    // One check covers the whole raw row, so the loop below reads its samples without checking
    // each.
    if (!plain && !reader.in.Has(reader.at, std::uint64_t(count) * bytes))
        return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t value = 0;
        if (plain) {
            const std::optional<std::uint32_t> number = reader.Number();
            if (!number)
                return false;
            value = *number;
        } else {
            value = reader.in.Big(reader.at, bytes);
            reader.at += std::uint64_t(bytes);
        }
        samples[i] = Scaled(value, header.most);
    }
    return true;
}

bool ReadBits(Reader& reader, const Header& header, unsigned char* out)
{
    // Raw rows start on a whole byte: 10 pixels take (10 + 7) / 8 = 2 bytes, the last 6 bits being
    // padding.
    const std::uint64_t stride = (std::uint64_t(header.width) + 7) / 8;
    if (header.kind == 4 && !reader.in.Has(reader.at, stride))
        return false;
    for (std::uint32_t x = 0; x < header.width; ++x, out += 3) {
        unsigned bit = 0;
        if (header.kind == 4) {
            bit = PackedSample(reader.in.At(reader.at), x, 1);
        } else {
            const std::optional<unsigned> plain = reader.Bit();
            if (!plain)
                return false;
            bit = *plain;
        }
        out[0] = out[1] = out[2] = bit ? 0 : 255; // 1 is black
    }
    if (header.kind == 4)
        reader.at += stride;
    return true;
}

bool ReadRow(Reader& reader, const Header& header, unsigned char* out)
{
    if (header.kind == 1 || header.kind == 4)
        return ReadBits(reader, header, out);
    const std::uint32_t count = header.width * std::uint32_t(header.channels());
    if (!ReadSamples(reader, header, out, count))
        return false;
    // The samples sit at the front of the same row they spread over, so this runs from the last
    // pixel back: grey sample 2 goes to bytes 6 to 8 while samples 0 and 1 are still unread.
    for (std::uint32_t x = header.width; x-- > 0;) {
        unsigned char* pixel = out + std::size_t(x) * 3;
        if (header.channels() == 1) {
            pixel[0] = pixel[1] = pixel[2] = out[x];
        } else {
            const unsigned char red = out[x * 3];
            pixel[0] = out[x * 3 + 2];
            pixel[2] = red;
        }
    }
    return true;
}

} // namespace

cv::Mat DecodePnm(const unsigned char* data, std::size_t size, const PictureBounds& bounds)
{
    const RasterBytes in(data, size);
    if (!in.Has(0, 3) || data[0] != 'P' || data[1] < '1' || data[1] > '6')
        return cv::Mat();
    Header header{data[1] - '0', 0, 0, 1};
    Reader reader{in, 2};
    const auto width = reader.Number();
    const auto height = width ? reader.Number() : std::nullopt;
    const bool bits = header.kind == 1 || header.kind == 4;
    // Kinds 1 and 4 have no largest value in their header; reading one would eat into the pixels.
    const auto most = bits || !height ? std::optional<std::uint32_t>(1) : reader.Number();
    // Tested before the sides become ints and memory is set aside; a side equal to the bound is
    // already refused.
    if (!width || !height || !most || *width == 0 || *height == 0 || *width >= std::uint32_t(bounds.side) ||
        *height >= std::uint32_t(bounds.side) || *most == 0 || *most > 0xFFFF)
        return cv::Mat();
    header.width = *width;
    header.height = *height;
    header.most = *most;
    cv::Mat picture(int(header.height), int(header.width), CV_8UC3);
    for (int y = 0; y < picture.rows; ++y)
        if (!ReadRow(reader, header, picture.ptr(y)))
            return cv::Mat();
    return picture;
}
