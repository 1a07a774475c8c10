// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FormatHeaders.h"
#include "PictureBudget.h"
#include "PictureBytes.h"

#include <cstdio> // jpeglib.h needs FILE declared first
#include <jpeglib.h>

#include <csetjmp>
#include <cstddef>
#include <cstdint>

namespace
{

// libjpeg goes through fill bytes and marker segments one at a time: 20 MB of fill or
// millions of empty comments would take seconds. Bytes handed over in small pieces are
// counted (a segment skipped whole costs at most one piece), and so are the segments.
constexpr std::size_t kPiece = 512;
constexpr std::uint64_t kMaxBytesHandedOver = 256 * 1024;
constexpr int kMaxSegments = 4096;

struct Reader
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    std::jmp_buf failed;
    PictureBytes* bytes = nullptr;
    std::uint64_t at = 0;
    std::uint64_t handedOver = 0;
    int segments = 0;
    unsigned char piece[kPiece];
};

Reader& ReaderOf(j_common_ptr info)
{
    // `info` is the first member of Reader.
    return *reinterpret_cast<Reader*>(info);
}

[[noreturn]] void Fail(j_common_ptr info)
{
    std::longjmp(ReaderOf(info).failed, 1);
}

void Silent(j_common_ptr)
{
}
void SilentLevel(j_common_ptr, int)
{
}

void Start(j_decompress_ptr)
{
}
void Finish(j_decompress_ptr)
{
}

boolean Fill(j_decompress_ptr info)
{
    Reader& reader = ReaderOf(j_common_ptr(info));
    const std::size_t n = reader.bytes->Read(reader.at, reader.piece, kPiece);
    reader.handedOver += n;
    // The file's end before the frame header, unlike in the scans, is no picture at all.
    if (n == 0 || reader.handedOver > kMaxBytesHandedOver)
        Fail(j_common_ptr(info));
    reader.at += n;
    reader.source.next_input_byte = reader.piece;
    reader.source.bytes_in_buffer = n;
    return TRUE;
}

void Skip(j_decompress_ptr info, long count)
{
    Reader& reader = ReaderOf(j_common_ptr(info));
    if (count <= 0)
        return;
    if (std::size_t(count) <= reader.source.bytes_in_buffer) {
        reader.source.next_input_byte += count;
        reader.source.bytes_in_buffer -= std::size_t(count);
        return;
    }
    reader.at += std::uint64_t(count) - reader.source.bytes_in_buffer;
    reader.source.bytes_in_buffer = 0;
}

unsigned NextByte(j_decompress_ptr info)
{
    jpeg_source_mgr& source = *info->src;
    if (source.bytes_in_buffer == 0)
        source.fill_input_buffer(info);
    --source.bytes_in_buffer;
    return *source.next_input_byte++;
}

// Comments and the application segments that decoding does not look at: counted, then
// skipped as libjpeg would skip them.
boolean CountedSkip(j_decompress_ptr info)
{
    Reader& reader = ReaderOf(j_common_ptr(info));
    if (++reader.segments > kMaxSegments)
        Fail(j_common_ptr(info));
    const unsigned high = NextByte(info);
    const long length = long(high << 8 | NextByte(info)) - 2;
    if (length < 0)
        Fail(j_common_ptr(info));
    Skip(info, length);
    return TRUE;
}

void SetUp(Reader& reader, PictureBytes& bytes)
{
    reader.bytes = &bytes;
    reader.info.err = jpeg_std_error(&reader.errors);
    reader.errors.error_exit = Fail;
    reader.errors.output_message = Silent;
    reader.errors.emit_message = SilentLevel;
    jpeg_create_decompress(&reader.info);
    reader.source.init_source = Start;
    reader.source.fill_input_buffer = Fill;
    reader.source.skip_input_data = Skip;
    reader.source.resync_to_restart = jpeg_resync_to_restart;
    reader.source.term_source = Finish;
    reader.info.src = &reader.source;
    // APP0 and APP14 stay with libjpeg: they say how the colours are stored.
    jpeg_set_marker_processor(&reader.info, JPEG_COM, CountedSkip);
    for (int app = 1; app < 16; ++app)
        if (app != 14)
            jpeg_set_marker_processor(&reader.info, JPEG_APP0 + app, CountedSkip);
}

// The 8 × 8 blocks of every component, as libjpeg works them out from the frame header
// and the sampling factors once it reaches the first scan.
std::uint64_t Blocks(const jpeg_decompress_struct& info)
{
    std::uint64_t blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += std::uint64_t(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
    return blocks;
}

} // namespace

PictureCheck JpegHeader(PictureBytes& bytes)
{
    static_assert(offsetof(Reader, info) == 0, "the library's struct comes first");
    Reader reader;
    // Only libjpeg fails, after SetUp has created its struct: a jump back leaves nothing
    // to free but what jpeg_destroy_decompress frees.
    if (setjmp(reader.failed)) {
        jpeg_destroy_decompress(&reader.info);
        return Damaged();
    }
    SetUp(reader, bytes);
    const int header = jpeg_read_header(&reader.info, TRUE);
    const PictureCheck check =
        header == JPEG_HEADER_OK
            ? Budgeted(DeclaredSize(reader.info.image_width, reader.info.image_height, bytes.Bounds()),
                       LeastBytes::Jpeg(Blocks(reader.info)), bytes)
            : Damaged();
    jpeg_destroy_decompress(&reader.info);
    return check;
}
