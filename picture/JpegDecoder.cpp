// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecoderLimits.h"
#include "PictureDecoders.h"

#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <memory>
#include <vector>

namespace
{

constexpr int kExifMarker = JPEG_APP0 + 1;
// An Exif block starts with "Exif\0\0" before its TIFF header.
constexpr unsigned kExifSignature = 6;

struct Decoder
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    JpegScanBudget scans;
    std::jmp_buf failed;
    cv::Mat picture;
    int orientation = 1;
    bool exifRead = false;
    bool cutShort = false;
    bool rowsRead = false;
    // Kept for the CMYK pictures, which the library gives four bytes a pixel.
    std::vector<unsigned char> row;
};

Decoder& DecoderOf(j_common_ptr info)
{
    // `info` is the first member of Decoder.
    return *reinterpret_cast<Decoder*>(info);
}

[[noreturn]] void Fail(j_common_ptr info)
{
    std::longjmp(DecoderOf(info).failed, 1);
}

// Warnings of corrupt data are not errors: the library goes on as OpenCV's reader lets it.
void Silent(j_common_ptr)
{
}

void Warned(j_common_ptr info, int level)
{
    if (level == -1 && info->err->msg_code == JWRN_JPEG_EOF)
        DecoderOf(info).cutShort = true;
}

// The conversion of OpenCV's reader, which asks the library for CMYK as stored.
void CmykToBgr(const unsigned char* cmyk, unsigned char* bgr, JDIMENSION width)
{
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const int k = cmyk[3];
        bgr[2] = static_cast<unsigned char>(k - ((255 - cmyk[0]) * k >> 8));
        bgr[1] = static_cast<unsigned char>(k - ((255 - cmyk[1]) * k >> 8));
        bgr[0] = static_cast<unsigned char>(k - ((255 - cmyk[2]) * k >> 8));
    }
}

// The first APP1 segment gives the orientation, read where it lies in the file's bytes;
// every APP1 is then passed over. The library would keep a copy of each, and a file may
// hold thousands of 64 KB between two scans.
boolean ReadExif(j_decompress_ptr info)
{
    jpeg_source_mgr& source = *info->src;
    if (source.bytes_in_buffer < 2)
        Fail(j_common_ptr(info)); // the source holds the whole file: nothing more comes
    const std::size_t length = std::size_t(source.next_input_byte[0]) << 8 | source.next_input_byte[1];
    if (length < 2)
        Fail(j_common_ptr(info));
    source.next_input_byte += 2;
    source.bytes_in_buffer -= 2;
    const std::size_t payload = std::min(length - 2, source.bytes_in_buffer);
    Decoder& decoder = DecoderOf(j_common_ptr(info));
    if (!decoder.exifRead && payload > kExifSignature)
        decoder.orientation =
            ExifOrientation(source.next_input_byte + kExifSignature, payload - kExifSignature);
    decoder.exifRead = true;
    if (length - 2 > 0)
        source.skip_input_data(info, long(length - 2));
    return TRUE;
}

void SetUp(Decoder& decoder, const unsigned char* data, std::size_t size)
{
    jpeg_decompress_struct& info = decoder.info;
    info.err = jpeg_std_error(&decoder.errors);
    decoder.errors.error_exit = Fail;
    decoder.errors.output_message = Silent;
    decoder.errors.emit_message = Warned;
    jpeg_create_decompress(&info);
    LimitJpegScans(info, decoder.scans);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_set_marker_processor(&info, kExifMarker, ReadExif);
}

void ReadRows(Decoder& decoder, int reduce)
{
    jpeg_decompress_struct& info = decoder.info;
    info.scale_num = 1;
    info.scale_denom = 1u << reduce;
    const bool cmyk = info.num_components == 4;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    // The library completes a file cut short in grey. OpenCV's reader shows no progressive
    // picture cut short, which must be taken in whole before its first row, and that stays
    // so; of a sequential one it shows the rows it has, and leaves the others as they were
    // in memory, which the library's grey replaces.
    if (decoder.cutShort && jpeg_has_multiple_scans(&info))
        Fail(j_common_ptr(&info));
    decoder.picture.create(int(info.output_height), int(info.output_width), CV_8UC3);
    decoder.row.resize(cmyk ? std::size_t(info.output_width) * 4 : 0);
    while (info.output_scanline < info.output_height) {
        unsigned char* out = decoder.picture.ptr(int(info.output_scanline));
        JSAMPROW row = cmyk ? decoder.row.data() : out;
        jpeg_read_scanlines(&info, &row, 1);
        if (cmyk)
            CmykToBgr(row, out, info.output_width);
    }
    // As in OpenCV's reader, what follows the last row spoils nothing already read.
    decoder.rowsRead = true;
    jpeg_finish_decompress(&info);
}

} // namespace

cv::Mat DecodeJpeg(const unsigned char* data, std::size_t size, int reduce)
{
    static_assert(offsetof(Decoder, info) == 0, "the library's struct comes first");
    // On the heap, so that nothing the jump back skips over is left half made.
    const auto decoder = std::make_unique<Decoder>();
    if (setjmp(decoder->failed) == 0) {
        SetUp(*decoder, data, size);
        jpeg_read_header(&decoder->info, TRUE);
        ReadRows(*decoder, std::clamp(reduce, 0, 3));
    }
    jpeg_destroy_decompress(&decoder->info);
    if (!decoder->rowsRead)
        return cv::Mat();
    ApplyOrientation(decoder->orientation, decoder->picture);
    return decoder->picture;
}
