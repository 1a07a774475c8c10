// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecoderLimits.h"
#include "FormatHeaders.h"
#include "PictureBudget.h"
#include "PictureBytes.h"

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

// libpng reads every chunk before the first image data, checking each one's CRC; the
// metadata of a real file is far smaller than this.
constexpr std::uint64_t kMaxBytesBeforeImageData = 4 * 1024 * 1024;
// libpng sets aside, and zeroes, room for a whole metadata chunk before reading it: a
// 60-byte file declaring a chunk of 2 GB would take 2 GB. The decoder does this for the
// chunks after the image data too, which the gate therefore walks, a header at a time,
// read through a window so that closely packed chunks cost one read, and the walk at
// worst reads the file once.
constexpr std::uint32_t kLargestChunk = 0x7FFFFFFF;
constexpr std::size_t kWindow = 64 * 1024;
constexpr int kMaxChunks = 1 << 16;

struct Source
{
    PictureBytes* bytes;
    std::uint64_t at;
};

void Read(png_structp png, png_bytep out, png_size_t count)
{
    Source& source = *static_cast<Source*>(png_get_io_ptr(png));
    if (source.at + count > kMaxBytesBeforeImageData || source.bytes->Read(source.at, out, count) != count)
        png_error(png, "header cut short or too long");
    source.at += count;
}

// Unlike libpng's own handler, which prints the message first.
[[noreturn]] void Fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void Silent(png_structp, png_const_charp)
{
}

// libpng only warns of a chunk over the limit set with png_set_chunk_malloc_max, and then
// sets aside room for it all the same; a refused allocation makes it skip the chunk.
png_voidp Allocate(png_structp, png_alloc_size_t size)
{
    return size > kMaxBytesBeforeImageData ? nullptr : std::malloc(size);
}

void Free(png_structp, png_voidp memory)
{
    std::free(memory);
}

// True when every chunk from `at` to the end chunk lies whole within the file.
bool ChunksFit(PictureBytes& bytes, std::uint64_t at)
{
    ReadWindow window(bytes, kWindow);
    for (int chunk = 0; chunk < kMaxChunks; ++chunk) {
        unsigned char header[8];
        if (!window.Read(at, header, 8))
            return false;
        const std::uint32_t length = std::uint32_t(header[0]) << 24 | std::uint32_t(header[1]) << 16 |
                                     std::uint32_t(header[2]) << 8 | header[3];
        if (length > kLargestChunk || at + 12 + length > bytes.Size())
            return false;
        if (std::memcmp(header + 4, "IEND", 4) == 0)
            return true;
        at += 12 + length;
    }
    return false;
}

// The filtered rows that deflate compresses: a filter byte and the packed samples of each
// row (an interlaced picture's passes hold a few more).
std::uint64_t RawBytes(png_structp png, png_infop info)
{
    const std::uint64_t bits = std::uint64_t(png_get_image_width(png, info)) * png_get_channels(png, info) *
                               png_get_bit_depth(png, info);
    return std::uint64_t(png_get_image_height(png, info)) * (1 + (bits + 7) / 8);
}

} // namespace

PictureCheck PngHeader(PictureBytes& bytes)
{
    png_structp png =
        png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, Fail, Silent, nullptr, Allocate, Free);
    if (png == nullptr)
        return Damaged();
    png_infop info = png_create_info_struct(png);
    Source source{&bytes, 0};
    // Whatever libpng refuses while reading the header is a damaged file to the decoder too.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Damaged();
    }
    png_set_read_fn(png, &source, Read);
    SkipPngMetadata(png);
    png_read_info(png, info);
    PictureCheck check = Budgeted(
        DeclaredSize(png_get_image_width(png, info), png_get_image_height(png, info), bytes.Bounds()),
        LeastBytes::Deflate(RawBytes(png, info)), bytes);
    // png_read_info stops after the first image data chunk's length and type.
    if (check.verdict == PictureVerdict::Readable && !ChunksFit(bytes, source.at - 8))
        check = Damaged();
    png_destroy_read_struct(&png, &info, nullptr);
    return check;
}
