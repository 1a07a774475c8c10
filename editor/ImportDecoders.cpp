// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportDecoders.h"

#include "DecodeApart.h"

#include <PictureDecoders.h>
#include <PictureLimits.h>

#include <libheif/heif.h>
#include <webp/decode.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace
{

bool Starts(const unsigned char* data, std::size_t size, std::size_t at, const char* magic)
{
    const std::size_t length = std::strlen(magic);
    return size >= at + length && std::memcmp(data + at, magic, length) == 0;
}

// The brands of the HEIF family that libheif decodes with the codec it has (HEVC).
bool HeifBrand(const unsigned char* data, std::size_t size)
{
    if (!Starts(data, size, 4, "ftyp") || size > std::size_t(std::numeric_limits<int>::max()))
        return false;
    const heif_filetype_result type = heif_check_filetype(data, int(std::min<std::size_t>(size, 64)));
    return type == heif_filetype_yes_supported;
}

struct HeifContextFree
{
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HeifHandleFree
{
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct HeifImageFree
{
    void operator()(heif_image* image) const { heif_image_release(image); }
};
using HeifContext = std::unique_ptr<heif_context, HeifContextFree>;
using HeifHandle = std::unique_ptr<heif_image_handle, HeifHandleFree>;
using HeifImage = std::unique_ptr<heif_image, HeifImageFree>;

// The primary picture, its boxes read but nothing decoded; the library itself refuses
// sides at or over the game's largest.
HeifHandle PrimaryHeif(const unsigned char* data, std::size_t size, HeifContext& context)
{
    if (!HeifBrand(data, size))
        return nullptr;
    context.reset(heif_context_alloc());
    if (!context)
        return nullptr;
    heif_context_set_maximum_image_size_limit(context.get(), kMaxSide - 1);
    if (heif_context_read_from_memory_without_copy(context.get(), data, size, nullptr).code != heif_error_Ok)
        return nullptr;
    heif_image_handle* handle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &handle).code != heif_error_Ok)
        return nullptr;
    return HeifHandle(handle);
}

cv::Mat FromRgba(const std::uint8_t* pixels, int width, int height, int stride)
{
    const cv::Mat rgba(height, width, CV_8UC4, const_cast<std::uint8_t*>(pixels), std::size_t(stride));
    cv::Mat bgra;
    cv::cvtColor(rgba, bgra, cv::COLOR_RGBA2BGRA);
    return OnWhite(bgra);
}

// The markers that carry no length of their own.
bool StandsAlone(unsigned marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// The primary picture's size, empty when it is beyond what the game shows.
cv::Size HeifSize(const HeifHandle& handle)
{
    const cv::Size declared(heif_image_handle_get_width(handle.get()),
                            heif_image_handle_get_height(handle.get()));
    return WithinPictureLimits(declared) ? declared : cv::Size();
}

// The child's part of a decode: the primary picture, upright, as rows of red, green,
// blue and alpha. The grid a picture is made of is only known as it decodes, so what it
// gives must have the size its boxes declared.
bool DecodeHeifInto(const unsigned char* data, std::size_t size, cv::Size declared, unsigned char* out)
{
    HeifContext context;
    const HeifHandle handle = PrimaryHeif(data, size, context);
    if (!handle || HeifSize(handle) != declared)
        return false;
    // The library turns and mirrors the picture as its boxes say: upright, as a phone shows it.
    heif_image* decoded = nullptr;
    if (heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr)
            .code != heif_error_Ok)
        return false;
    const HeifImage image(decoded);
    int stride = 0;
    const std::uint8_t* pixels =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (pixels == nullptr || cv::Size(width, height) != declared || stride < width * 4)
        return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(out + std::size_t(y) * std::size_t(width) * 4,
                    pixels + std::size_t(y) * std::size_t(stride), std::size_t(width) * 4);
    return true;
}

} // namespace

bool WithinPictureLimits(cv::Size size)
{
    return size.width > 0 && size.height > 0 && size.width < kMaxSide && size.height < kMaxSide &&
           std::uint64_t(size.width) * std::uint64_t(size.height) <= kMaxPixels;
}

ImportFormat SniffImportFormat(const unsigned char* data, std::size_t size)
{
    if (Starts(data, size, 0, "RIFF") && Starts(data, size, 8, "WEBP"))
        return ImportFormat::WebP;
    if (Starts(data, size, 0, "GIF87a") || Starts(data, size, 0, "GIF89a"))
        return ImportFormat::Gif;
    if (HeifBrand(data, size))
        return ImportFormat::Heif;
    return ImportFormat::None;
}

cv::Size DeclaredWebPSize(const unsigned char* data, std::size_t size)
{
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(data, size, &width, &height) || !WithinPictureLimits({width, height}))
        return {};
    return {width, height};
}

cv::Mat DecodeWebP(const unsigned char* data, std::size_t size)
{
    const cv::Size declared = DeclaredWebPSize(data, size);
    if (declared.empty())
        return {};
    cv::Mat bgra(declared, CV_8UC4);
    if (!WebPDecodeBGRAInto(data, size, bgra.data, bgra.total() * 4, int(bgra.step)))
        return {};
    return OnWhite(bgra);
}

cv::Size DeclaredHeifSize(const unsigned char* data, std::size_t size)
{
    HeifContext context;
    const HeifHandle handle = PrimaryHeif(data, size, context);
    return handle ? HeifSize(handle) : cv::Size();
}

cv::Mat DecodeHeif(const unsigned char* data, std::size_t size)
{
    const cv::Size declared = DeclaredHeifSize(data, size);
    if (declared.empty())
        return {};
    const std::size_t rowBytes = std::size_t(declared.width) * 4;
    const std::size_t bytes = rowBytes * std::size_t(declared.height);
    const ApartBytes rgba =
        RunApart(bytes, DecodeLimits(std::uint64_t(declared.area())), [&](unsigned char* out, std::size_t) {
            return DecodeHeifInto(data, size, declared, out) ? bytes : 0;
        });
    if (rgba.size() != bytes)
        return {};
    return FromRgba(rgba.data(), declared.width, declared.height, int(rowBytes));
}

cv::Mat OnWhite(const cv::Mat& bgra)
{
    cv::Mat bgr(bgra.size(), CV_8UC3);
    for (int y = 0; y < bgra.rows; ++y) {
        const std::uint8_t* in = bgra.ptr<std::uint8_t>(y);
        std::uint8_t* out = bgr.ptr<std::uint8_t>(y);
        for (int x = 0; x < bgra.cols; ++x, in += 4, out += 3) {
            const unsigned alpha = in[3];
            for (int c = 0; c < 3; ++c)
                out[c] = std::uint8_t((in[c] * alpha + 255 * (255 - alpha) + 127) / 255);
        }
    }
    return bgr;
}

int JpegOrientation(const unsigned char* data, std::size_t size)
{
    constexpr unsigned kApp1 = 0xE1;
    constexpr unsigned kStartOfScan = 0xDA;
    constexpr std::size_t kExifSignature = 6;
    if (!Starts(data, size, 0, "\xFF\xD8"))
        return 1;
    std::size_t at = 2;
    while (at + 1 < size) {
        // Bytes between segments, and the fill before a marker, are passed over as libjpeg does.
        if (data[at] != 0xFF || data[at + 1] == 0xFF || data[at + 1] == 0x00) {
            ++at;
            continue;
        }
        const unsigned marker = data[at + 1];
        at += 2;
        if (StandsAlone(marker))
            continue;
        if (marker == kStartOfScan || at + 2 > size)
            return 1;
        const std::size_t length = std::size_t(data[at]) << 8 | data[at + 1];
        if (length < 2)
            return 1;
        if (marker == kApp1) {
            const std::size_t payload = std::min(length - 2, size - (at + 2));
            return payload > kExifSignature
                       ? ExifOrientation(data + at + 2 + kExifSignature, payload - kExifSignature)
                       : 1;
        }
        at += length;
    }
    return 1;
}
