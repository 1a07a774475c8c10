// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureHeader.h"

#include "FormatHeaders.h"
#include "PictureBytes.h"
#include "PictureLimits.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace
{

// A PBM/PGM/PPM header may carry comments before its size; this is far more than any
// writer puts there.
constexpr std::size_t kMaxPnmHeader = 1024 * 1024;

// The count is cut to the file's size before anything is allocated, and the result is trimmed to
// what was really read. It can be shorter than asked for, so callers check its length before they
// index into it.
std::vector<unsigned char> Prefix(PictureBytes& bytes, std::size_t count)
{
    std::vector<unsigned char> prefix(std::min<std::uint64_t>(count, bytes.Size()));
    prefix.resize(bytes.Read(0, prefix.data(), prefix.size()));
    return prefix;
}

// The length is passed in because some signatures contain zero bytes, where a string comparison
// would stop early.
bool Starts(const std::vector<unsigned char>& prefix, const char* magic, std::size_t length)
{
    return prefix.size() >= length && std::memcmp(prefix.data(), magic, length) == 0;
}

// Takes the most significant byte first, from whichever end holds it. The little-endian bytes 0x40
// 0x01 give 0x01 << 8, then | 0x40, which is 320. Nothing here checks the range: the caller makes
// sure that `at + size` lies within the bytes.
std::uint32_t Number(const std::vector<unsigned char>& bytes, std::size_t at, int size, bool bigEndian)
{
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= std::uint32_t(bytes[at + std::size_t(bigEndian ? i : size - 1 - i)]) << (8 * (size - 1 - i));
    return value;
}

// The next decimal number of a PBM/PGM/PPM header, past white space and comments, read
// the decoder's way: the byte that ends a number is used up with it, so a comment sign
// right after a number starts no comment.
std::optional<std::uint32_t> AsciiNumber(const std::vector<unsigned char>& header, std::size_t& at)
{
    // Gives -1 at the end, which no byte can equal, so each loop below stops there by testing for
    // a negative code.
    const auto next = [&]() -> int { return at < header.size() ? header[at++] : -1; };
    int code = next();
    while (code >= 0 && !std::isdigit(code)) {
        if (code == '#') {
            // A comment runs to the first line feed or carriage return, and that byte is used up
            // too.
            do
                code = next();
            while (code >= 0 && code != '\n' && code != '\r');
            code = next();
        } else if (std::isspace(code)) {
            while (code >= 0 && std::isspace(code))
                code = next();
        } else {
            return std::nullopt;
        }
    }
    std::uint64_t value = 0;
    for (; code >= 0 && std::isdigit(code); code = next()) {
        value = value * 10 + std::uint64_t(code - '0');
        // Tested after every digit, so the value never grows past ten times the int limit plus
        // nine, far from overflowing 64 bits.
        if (value > std::uint64_t(std::numeric_limits<int>::max()))
            return std::nullopt;
    }
    // The decoder fails at the end of the file, even right after a number's last digit.
    if (code < 0)
        return std::nullopt;
    return std::uint32_t(value);
}

} // namespace

PictureCheck DeclaredSize(std::uint64_t width, std::uint64_t height, const PictureBounds& bounds)
{
    if (width == 0 || height == 0)
        return Damaged();
    // Clamped so that a huge side does not turn negative as an int. The verdict below still goes
    // by the unclamped values.
    const auto side = [](std::uint64_t value) {
        return int(std::min<std::uint64_t>(value, std::numeric_limits<int>::max()));
    };
    const cv::Size size(side(width), side(height));
    // The product is worked out only once both sides are below the side bound. With bounds of
    // 10000 and 64 million pixels, 9000 × 8000 passes the side tests but is too large at 72
    // million.
    if (width >= std::uint64_t(bounds.side) || height >= std::uint64_t(bounds.side) ||
        width * height > bounds.pixels)
        return {PictureVerdict::TooLarge, size};
    return {PictureVerdict::Readable, size};
}

PictureCheck Budgeted(PictureCheck declared, std::uint64_t leastBytes, const PictureBytes& bytes)
{
    // Only a readable verdict is lowered; damaged or too large stands as it is. The declared size
    // is kept either way.
    if (declared.verdict == PictureVerdict::Readable && bytes.Size() < leastBytes)
        declared.verdict = PictureVerdict::Overstated;
    return declared;
}

PictureCheck BmpHeader(PictureBytes& bytes)
{
    // 34 bytes reach to the end of the compression field at offset 30. The oldest header needs
    // only 22, up to the end of its 16-bit height.
    const std::vector<unsigned char> header = Prefix(bytes, 34);
    if (header.size() < 22)
        return Damaged();
    const auto budgeted = [&bytes](PictureCheck check, bool runLength) {
        if (check.verdict != PictureVerdict::Readable)
            return check;
        // Multiplied only for a readable size, whose sides are within bounds and were not clamped.
        const std::uint64_t pixels = std::uint64_t(check.size.width) * std::uint64_t(check.size.height);
        return Budgeted(
            check, runLength ? LeastBytes::BmpRunLength(pixels) : LeastBytes::BmpUncompressed(pixels), bytes);
    };
    // The oldest header stores 16-bit sizes and no compression; the later ones 32-bit
    // sizes, the height signed (negative for rows stored from the top).
    if (Number(header, 14, 4, false) == 12)
        return budgeted(
            DeclaredSize(Number(header, 18, 2, false), Number(header, 20, 2, false), bytes.Bounds()), false);
    if (header.size() < 26)
        return Damaged();
    const std::int32_t width = std::int32_t(Number(header, 18, 4, false));
    const std::int32_t height = std::int32_t(Number(header, 22, 4, false));
    if (width < 0)
        return Damaged();
    // Compression 1 and 2 are the 8- and 4-bit run-length schemes.
    const std::uint32_t compression = header.size() >= 34 ? Number(header, 30, 4, false) : 0;
    // The height is widened to 64 bits before its sign is dropped, since the lowest 32-bit value
    // has no positive counterpart. A height of -480 counts as 480 rows.
    return budgeted(
        DeclaredSize(std::uint64_t(width), std::uint64_t(std::llabs(std::int64_t(height))), bytes.Bounds()),
        compression == 1 || compression == 2);
}

PictureCheck PnmHeader(PictureBytes& bytes)
{
    const std::vector<unsigned char> header = Prefix(bytes, kMaxPnmHeader);
    // Past the two signature characters. In "P6\n640 480\n" the first call gives 640 and uses up
    // the space after it, leaving `at` at 7, on the first digit of 480.
    std::size_t at = 2;
    const auto width = AsciiNumber(header, at);
    // Not tried without a width, since `at` would then stand wherever the first number failed.
    const auto height = width ? AsciiNumber(header, at) : std::nullopt;
    if (!width || !height)
        return Damaged();
    return Budgeted(DeclaredSize(*width, *height, bytes.Bounds()),
                    LeastBytes::Pnm(std::uint64_t(*width) * *height), bytes);
}

PictureCheck SunRasterHeader(PictureBytes& bytes)
{
    const std::vector<unsigned char> header = Prefix(bytes, 12);
    if (header.size() < 12)
        return Damaged();
    const std::uint32_t width = Number(header, 4, 4, true);
    const std::uint32_t height = Number(header, 8, 4, true);
    // A 640 × 480 picture has 307,200 pixels, so its file must hold at least 307,200 × 3 / 2048 =
    // 450 bytes.
    return Budgeted(DeclaredSize(width, height, bytes.Bounds()),
                    LeastBytes::SunRaster(std::uint64_t(width) * height), bytes);
}

namespace
{

PictureCheck ReadHeader(PictureBytes& bytes, PictureFormat format)
{
    // Without a default label, a compiler can warn when a new format has no case here.
    switch (format) {
    case PictureFormat::Bmp:
        return BmpHeader(bytes);
    case PictureFormat::Jpeg:
        return JpegHeader(bytes);
    case PictureFormat::Png:
        return PngHeader(bytes);
    case PictureFormat::Pnm:
        return PnmHeader(bytes);
    case PictureFormat::Tiff:
        return TiffHeader(bytes);
    case PictureFormat::Jp2:
        return Jpeg2000Header(bytes, false);
    case PictureFormat::J2k:
        return Jpeg2000Header(bytes, true);
    case PictureFormat::SunRaster:
        return SunRasterHeader(bytes);
    case PictureFormat::None:
        break;
    }
    return {PictureVerdict::Unrecognised, {}};
}

} // namespace

PictureFormat PictureFormatOf(const unsigned char* start, std::size_t size)
{
    // Twelve bytes cover the longest signature, the JP2 one. A shorter start simply fails the
    // longer comparisons, and an empty one gives None.
    const std::vector<unsigned char> prefix(start, start + std::min<std::size_t>(size, 12));
    if (Starts(prefix, "BM", 2))
        return PictureFormat::Bmp;
    if (Starts(prefix, "\xFF\xD8\xFF", 3))
        return PictureFormat::Jpeg;
    if (Starts(prefix, "\x89PNG\r\n\x1A\n", 8))
        return PictureFormat::Png;
    // The white space is required too, as a letter and a digit alone would match ordinary text
    // such as "P1x".
    if (prefix.size() >= 3 && prefix[0] == 'P' && prefix[1] >= '1' && prefix[1] <= '6' &&
        std::isspace(prefix[2]))
        return PictureFormat::Pnm;
    // BigTIFF (42 is 43 there) is left out: the game never read it.
    if (Starts(prefix, "II*\0", 4) || Starts(prefix, "MM\0*", 4))
        return PictureFormat::Tiff;
    if (Starts(prefix, "\0\0\0\x0CjP  \r\n\x87\n", 12))
        return PictureFormat::Jp2;
    if (Starts(prefix, "\xFF\x4F\xFF\x51", 4))
        return PictureFormat::J2k;
    if (Starts(prefix, "\x59\xA6\x6A\x95", 4))
        return PictureFormat::SunRaster;
    return PictureFormat::None;
}

PictureCheck ReadPictureHeader(PictureBytes& bytes)
{
    // Each format is known by its signature at the start, and by nothing further in.
    const std::vector<unsigned char> start = Prefix(bytes, 12);
    const PictureFormat format = PictureFormatOf(start.data(), start.size());
    PictureCheck check = ReadHeader(bytes, format);
    // Set whatever the verdict, as DeclaredSize leaves it at None. A damaged picture thus still
    // tells which format its signature named.
    check.format = format;
    return check;
}
