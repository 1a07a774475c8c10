// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportDecoders.h"

#include "DecodeApart.h"

#include <PictureDecoders.h>
#include <PictureGate.h>
#include <PictureLimits.h>
#include <PictureReader.h>

#include <libheif/heif.h>
#include <webp/decode.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{

// Recognises WebP, HEIF and GIF by signature, decodes the first two from memory, and finds the
// orientation of a JPEG. For both decoders the library first reads the declared size from the
// header, WithinPictureLimits weighs it, and only then are pixels decoded. The four-channel result
// goes through OnWhite, which flattens it to three. A picture that is refused comes back as an
// empty size or an empty matrix, so callers test with empty().
bool Starts(const unsigned char* data, std::size_t size, std::size_t at, const char* magic)
{
    const std::size_t length = std::strlen(magic);
    return size >= at + length && std::memcmp(data + at, magic, length) == 0;
}

// The brands of the HEIF family that libheif decodes with the codec it has (HEVC).
bool HeifBrand(const unsigned char* data, std::size_t size)
{
    // The box type follows a four-byte length, hence offset 4.
    if (!Starts(data, size, 4, "ftyp") || size > std::size_t(std::numeric_limits<int>::max()))
        return false;
    // The brands stand at the start, so at most 64 bytes are handed over. Any answer short of a
    // definite yes counts as no.
    const heif_filetype_result type = heif_check_filetype(data, int(std::min<std::size_t>(size, 64)));
    return type == heif_filetype_yes_supported;
}

cv::Mat FromRgba(const std::uint8_t* pixels, int width, int height, int stride)
{
    // A header over the caller's pixels, not a copy. The cast is there because the constructor
    // takes no const pointer; the pixels are only read. The stride is passed on since rows may be
    // padded.
    const cv::Mat rgba(height, width, CV_8UC4, const_cast<std::uint8_t*>(pixels), std::size_t(stride));
    cv::Mat bgra;
    cv::cvtColor(rgba, bgra, cv::COLOR_RGBA2BGRA);
    return OnWhite(bgra);
}

// The markers that carry no length of their own.
bool StandsAlone(unsigned marker)
{
    // After one of these JpegOrientation goes on right behind the two marker bytes instead of
    // reading a length.
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// The helper that decodes HEIF and WebP, started afresh for each file. A HEIF file's boxes
// are read in it alone, never in the editor, since reading them may cost as much as
// decoding; a lossless WebP sets up its Huffman groups, as many as it asks for, only as it
// decodes, so its cost too is watched from outside.
ApartPicture RunHelper(const char* format, const unsigned char* data, std::size_t size, bool sizeOnly)
{
    std::vector<std::string> arguments{format};
    if (sizeOnly)
        arguments.push_back("--size");
    return RunApart(HelperProgram("sagomario-decode"), arguments, data, size);
}

// The pixels a helper wrote, at the size it declared, laid on white.
cv::Mat ApartPixels(const ApartPicture& picture)
{
    const cv::Size declared(int(picture.width), int(picture.height));
    if (!WithinPictureLimits(declared) || picture.rgba.size() != declared.area() * std::size_t(4))
        return {};
    return FromRgba(picture.rgba.data(), declared.width, declared.height, declared.width * 4);
}

cv::Size ApartSize(const ApartPicture& picture)
{
    const cv::Size declared(int(picture.width), int(picture.height));
    return WithinPictureLimits(declared) ? declared : cv::Size();
}

} // namespace

bool WithinPictureLimits(cv::Size size)
{
    // The signs are tested before the casts, which would turn a negative side into a huge number.
    // The product is taken in 64 bits because two int sides can overflow an int.
    return size.width > 0 && size.height > 0 && size.width < kMaxSide && size.height < kMaxSide &&
           std::uint64_t(size.width) * std::uint64_t(size.height) <= kMaxPixels;
}

ImportFormat SniffImportFormat(const unsigned char* data, std::size_t size)
{
    // RIFF also heads other kinds of file, so the form name at byte 8 has to match; the four bytes
    // between are the length and are not compared.
    if (Starts(data, size, 0, "RIFF") && Starts(data, size, 8, "WEBP"))
        return ImportFormat::WebP;
    if (Starts(data, size, 0, "GIF87a") || Starts(data, size, 0, "GIF89a"))
        return ImportFormat::Gif;
    if (HeifBrand(data, size))
        return ImportFormat::Heif;
    return ImportFormat::None;
}

ImportFormat ImportFormatOf(const unsigned char* data, std::size_t size)
{
    // A JPEG may hold, where a HEIF file names its brand, bytes that read as one: the game
    // shows it as the JPEG it is.
    if (CheckPictureBytes(data, size).verdict != PictureVerdict::Unrecognised)
        return ImportFormat::None;
    return SniffImportFormat(data, size);
}

cv::Mat DecodeForImport(const unsigned char* data, std::size_t size)
{
    switch (ImportFormatOf(data, size)) {
    case ImportFormat::WebP:
        return DecodeWebP(data, size);
    case ImportFormat::Heif:
        return DecodeHeif(data, size);
    case ImportFormat::Gif:
        return DecodeGif(data, size);
    case ImportFormat::None:
        break;
    }
    return DecodePicture(data, size);
}

std::optional<cv::Size> ImportUprightSize(const unsigned char* data, std::size_t size)
{
    cv::Size upright;
    switch (ImportFormatOf(data, size)) {
    case ImportFormat::WebP:
        upright = DeclaredWebPSize(data, size);
        break;
    case ImportFormat::Heif:
        upright = DeclaredHeifSize(data, size);
        break;
    case ImportFormat::Gif:
        upright = DeclaredGifSize(data, size);
        break;
    case ImportFormat::None: {
        const PictureCheck gate = CheckPictureBytes(data, size);
        if (gate.verdict != PictureVerdict::Readable || gate.size.empty())
            return std::nullopt;
        const bool jpeg = size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
        const int orientation = jpeg ? JpegOrientation(data, size) : 1;
        upright = orientation >= 5 && orientation <= 8 ? cv::Size(gate.size.height, gate.size.width) : gate.size;
        break;
    }
    }
    if (upright.empty())
        return std::nullopt;
    return upright;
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
    const ApartPicture picture = RunHelper("webp", data, size, false);
    if (cv::Size(int(picture.width), int(picture.height)) != declared)
        return {};
    return ApartPixels(picture);
}

cv::Size DeclaredHeifSize(const unsigned char* data, std::size_t size)
{
    if (!HeifBrand(data, size))
        return {};
    return ApartSize(RunHelper("heif", data, size, true));
}

cv::Mat DecodeHeif(const unsigned char* data, std::size_t size)
{
    if (!HeifBrand(data, size))
        return {};
    return ApartPixels(RunHelper("heif", data, size, false));
}

cv::Mat OnWhite(const cv::Mat& bgra)
{
    cv::Mat bgr(bgra.size(), CV_8UC3);
    for (int y = 0; y < bgra.rows; ++y) {
        const std::uint8_t* in = bgra.ptr<std::uint8_t>(y);
        std::uint8_t* out = bgr.ptr<std::uint8_t>(y);
        for (int x = 0; x < bgra.cols; ++x, in += 4, out += 3) {
            const unsigned alpha = in[3];
            // Blends with white, and the 127 rounds to the nearest value. A channel of 100 at
            // alpha 128 gives (12800 + 32385 + 127) / 255 = 177; alpha 255 keeps the channel as it
            // is and alpha 0 gives 255.
            for (int c = 0; c < 3; ++c)
                out[c] = std::uint8_t((in[c] * alpha + 255 * (255 - alpha) + 127) / 255);
        }
    }
    return bgr;
}

// Walks the segments from marker to marker, jumping over each by its length, until the first APP1,
// the first scan or the end of the data.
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
            // One byte only: in FF FF E1 the second FF begins the marker, and a step of two would
            // miss it.
            ++at;
            continue;
        }
        const unsigned marker = data[at + 1];
        at += 2;
        if (StandsAlone(marker))
            continue;
        if (marker == kStartOfScan || at + 2 > size)
            return 1;
        // Big-endian, and it counts its own two bytes: 00 10 is 16, which leaves 14 of payload.
        const std::size_t length = std::size_t(data[at]) << 8 | data[at + 1];
        if (length < 2)
            return 1;
        if (marker == kApp1) {
            // A segment may claim more than the data holds, so the payload is cut to what is
            // there. The check of at + 2 above keeps the subtraction from wrapping.
            const std::size_t payload = std::min(length - 2, size - (at + 2));
            // The first APP1 settles the answer and later ones are not looked at. ExifOrientation
            // gets what follows the six signature bytes.
            return payload > kExifSignature
                       ? ExifOrientation(data + at + 2 + kExifSignature, payload - kExifSignature)
                       : 1;
        }
        at += length;
    }
    return 1;
}
