// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DecoderLimits.h"
#include "PictureDecoders.h"

#include <png.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{

struct Decoder
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    cv::Mat picture;
    std::vector<png_bytep> rows;
};

void Read(png_structp png, png_bytep out, png_size_t count)
{
    Decoder& decoder = *static_cast<Decoder*>(png_get_io_ptr(png));
    if (count > decoder.size - decoder.at)
        png_error(png, "cut short");
    std::memcpy(out, decoder.data + decoder.at, count);
    decoder.at += count;
}

// Unlike libpng's own handlers, which print the message first.
[[noreturn]] void Fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void Silent(png_structp, png_const_charp)
{
}

// The transformations OpenCV's reader asks for in colour mode, in its order: 8 bits, no
// alpha, palette and grey spread out to blue, green, red. With `alpha`, a transparent
// colour or an alpha channel is kept as a fourth channel instead.
void AskForBgr(png_structp png, png_infop info, bool alpha)
{
    const int colour = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16)
        png_set_strip_16(png);
    if (!alpha)
        png_set_strip_alpha(png);
    else if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0 && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (colour & PNG_COLOR_MASK_COLOR)
        png_set_bgr(png);
    else
        png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

void ReadRows(png_structp png, png_infop info, Decoder& decoder, bool alpha)
{
    png_read_info(png, info);
    AskForBgr(png, info, alpha);
    const int channels = png_get_channels(png, info);
    if (channels != 3 && channels != 4)
        png_error(png, "channels");
    decoder.picture.create(int(png_get_image_height(png, info)), int(png_get_image_width(png, info)),
                           CV_8UC(channels));
    decoder.rows.resize(std::size_t(decoder.picture.rows));
    for (int y = 0; y < decoder.picture.rows; ++y)
        decoder.rows[std::size_t(y)] = decoder.picture.ptr(y);
    png_read_image(png, decoder.rows.data());
    // As OpenCV's reader does, the chunks after the rows are read too, and a broken one
    // spoils the picture.
    png_read_end(png, info);
}

} // namespace

cv::Mat DecodePng(const unsigned char* data, std::size_t size, const PictureBounds& bounds, bool alpha)
{
    // On the heap, so that nothing the jump back skips over is left half made.
    const auto decoder = std::make_unique<Decoder>();
    decoder->data = data;
    decoder->size = size;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Silent);
    if (png == nullptr)
        return cv::Mat();
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return cv::Mat();
    }
    png_set_read_fn(png, decoder.get(), Read);
    LimitPng(png, bounds.side);
    ReadRows(png, info, *decoder, alpha);
    png_destroy_read_struct(&png, &info, nullptr);
    return decoder->picture;
}
