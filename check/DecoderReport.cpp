// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecoderReport.h"

#include <DecoderLimits.h>

#include <cstdio> // before jpeglib.h, which names FILE without including it
#include <jpeglib.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Decodes a whole JPEG or PNG from memory, throws the pixels away and keeps what the library said.
// ReportOfDecoderBytes picks the decoder by the first bytes; the decoder's handlers find the
// report through a state struct that the library hands back to them. Errors leave the library by
// longjmp to the setjmp in DecodeJpeg or DecodePng, which then frees the library's structures on
// the same path as a success.
constexpr std::size_t kKeptWarnings = 3;

// Keeps the first texts but counts them all: five warnings leave three texts and a warningCount of
// 5.
void Note(DecoderReport& report, const char* text)
{
    if (report.warnings.size() < kKeptWarnings)
        report.warnings.emplace_back(text);
    ++report.warningCount;
}

struct Bytes
{
    const unsigned char* data;
    std::size_t size;
};

// libjpeg's handlers: an error ends the decoding by a jump, warnings are kept.
struct JpegErrors
{
    // Must stay the first member: the handlers get a pointer to it and cast that to JpegErrors.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    DecoderReport* report;
};

// Must not return, as libjpeg cannot go on after an error. A progress pointer set on info is read
// as a JpegScanBudget, so no other kind may be installed.
void OnJpegError(j_common_ptr info)
{
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    // The game's own limit, which the library has no words for.
    if (info->progress != nullptr && reinterpret_cast<JpegScanBudget*>(info->progress)->spent)
        errors->report->error = "scansioni progressive oltre il limite del gioco";
    else
        errors->report->error = text;
    std::longjmp(errors->jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level)
{
    if (level != -1)
        return; // trace messages, not warnings
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    Note(*errors->report, text);
}

// Every coefficient is still entropy-decoded at an eighth of the size, so truncation and
// corrupt data are met just the same, at a fraction of the cost.
void DecodeJpeg(Bytes bytes, DecoderReport& report)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    JpegScanBudget scans;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnJpegError;
    errors.base.emit_message = OnJpegMessage;
    errors.report = &report;
    jpeg_create_decompress(&info);
    // Comes after the creation, which clears all of info but its error handler and client data.
    LimitJpegScans(info, scans);
    if (setjmp(errors.jump) == 0) {
        jpeg_mem_src(&info, bytes.data, static_cast<unsigned long>(bytes.size));
        jpeg_read_header(&info, TRUE);
        // Set between reading the header, which resets the scale to its default, and starting the
        // decoder, which fixes the output size: 4000 x 3000 comes out as 500 x 375.
        info.scale_num = 1;
        info.scale_denom = 8;
        info.dct_method = JDCT_IFAST;
        jpeg_start_decompress(&info);
        // One row, overwritten by each read. It belongs to info's image pool, so
        // jpeg_destroy_decompress frees it after a jump too.
        JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                    info.output_width * JDIMENSION(info.output_components), 1);
        while (info.output_scanline < info.output_height)
            jpeg_read_scanlines(&info, row, 1);
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
}

struct PngState
{
    std::jmp_buf jump;
    DecoderReport* report;
    Bytes bytes;
    std::size_t at = 0;
    // Kept out of the frames that an error jumps over.
    std::vector<png_byte> row;
    // Every row was decoded: an error in the chunks after them spoils nothing shown.
    bool rowsRead = false;
};

void OnPngError(png_structp png, png_const_charp text)
{
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    if (state->rowsRead)
        Note(*state->report, text);
    else
        state->report->error = text;
    std::longjmp(state->jump, 1);
}

void OnPngWarning(png_structp png, png_const_charp text)
{
    Note(*static_cast<PngState*>(png_get_error_ptr(png))->report, text);
}

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    PngState& state = *static_cast<PngState*>(png_get_io_ptr(png));
    // at never passes the size, so the subtraction cannot wrap, while at + count could. With 10
    // bytes and at = 4, a request for 8 exceeds the 6 left, and png_error jumps away before the
    // copy.
    if (count > state.bytes.size - state.at)
        png_error(png, "Read Error");
    std::memcpy(out, state.bytes.data + state.at, count);
    state.at += count;
}

void ReadPngRows(png_structp png, png_infop info, PngState& state)
{
    std::vector<png_byte>& row = state.row;
    png_read_info(png, info);
    // Gives 7 passes for an interlaced image and 1 otherwise, each going over all the rows. It
    // must come before png_read_update_info, which settles the row size used below.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    row.resize(png_get_rowbytes(png, info));
    const png_uint_32 rows = png_get_image_height(png, info);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < rows; ++y)
            png_read_row(png, row.data(), nullptr);
    // Set before png_read_end, so that OnPngError files an error in the closing chunks as a
    // warning.
    state.rowsRead = true;
    png_read_end(png, info);
}

void DecodePng(Bytes bytes, DecoderReport& report)
{
    PngState state;
    state.report = &report;
    state.bytes = bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnPngError, OnPngWarning);
    if (png == nullptr)
        return;
    png_infop info = png_create_info_struct(png);
    if (info != nullptr && setjmp(state.jump) == 0) {
        png_set_read_fn(png, &state, ReadPngBytes);
        LimitPng(png);
        ReadPngRows(png, info, state);
    }
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
}

} // namespace

DecoderReport ReportOfDecoderBytes(const unsigned char* data, std::size_t size)
{
    DecoderReport report;
    // The size is tested first, so that a short buffer is never read past its end. Any other
    // signature leaves decoder empty.
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
        report.decoder = "JPEG";
        DecodeJpeg({data, size}, report);
    } else if (size >= 8 && png_sig_cmp(data, 0, 8) == 0) {
        report.decoder = "PNG";
        DecodePng({data, size}, report);
    }
    return report;
}
