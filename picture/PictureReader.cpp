// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureReader.h"

#include "PictureBytes.h"
#include "PictureDecoders.h"
#include "PictureGate.h"

#include <opencv2/core/utils/logger.hpp>

#include <algorithm>
#include <exception>

namespace
{

// How a picture is decoded beyond the gate's verdict.
struct Decoding
{
    int reduce = 0; // halvings of a JPEG
    PictureBounds bounds;
    bool alpha = false;
};

// The decoder the gate's verdict names.
cv::Mat Decode(PictureFormat format, const unsigned char* data, std::size_t size, const Decoding& how)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return DecodeJpeg(data, size, how.reduce);
    case PictureFormat::Png:
        return DecodePng(data, size, how.bounds, how.alpha);
    case PictureFormat::Tiff:
        return DecodeTiff(data, size, how.alpha);
    case PictureFormat::Jp2:
    case PictureFormat::J2k:
        return DecodeJpeg2000(data, size, format == PictureFormat::J2k);
    case PictureFormat::Bmp:
        return DecodeBmp(data, size, how.bounds, how.alpha);
    case PictureFormat::Pnm:
        return DecodePnm(data, size, how.bounds);
    case PictureFormat::SunRaster:
        return DecodeSunRaster(data, size, how.bounds);
    case PictureFormat::None:
        break;
    }
    return cv::Mat();
}

// Halved `reduce` times, rounded up, as the libraries do.
int Reduced(int side, int reduce)
{
    return (side + (1 << reduce) - 1) >> reduce;
}

// The picture decoded is the picture the gate weighed, or it is not shown: a decoder that
// read a larger one from the same bytes would have gone past the budget. A JPEG's
// orientation may have turned it.
bool AsGated(const cv::Mat& picture, const PictureCheck& gate, int reduce)
{
    const cv::Size expected(Reduced(gate.size.width, reduce), Reduced(gate.size.height, reduce));
    const cv::Size turned(expected.height, expected.width);
    return picture.size() == expected || (gate.format == PictureFormat::Jpeg && picture.size() == turned);
}

cv::Mat Decoded(const unsigned char* data, std::size_t size, const Decoding& how, const PictureCheck& gate)
{
    cv::Mat picture;
    try {
        picture = Decode(gate.format, data, size, how);
    } catch (const std::exception&) {
        // No memory for the picture: for the game that is an unreadable file.
        return cv::Mat();
    }
    return picture.empty() || !AsGated(picture, gate, how.reduce) ? cv::Mat() : picture;
}

cv::Mat Gated(const unsigned char* data, std::size_t size, const Decoding& how)
{
    if (size == 0)
        return cv::Mat();
    const PictureCheck gate = CheckPictureBytes(data, size, how.bounds);
    return gate.verdict == PictureVerdict::Readable ? Decoded(data, size, how, gate) : cv::Mat();
}

} // namespace

void SilencePictureDecoders()
{
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
}

cv::Mat ReadPicture(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!ReadPictureFile(path, bytes))
        return cv::Mat();
    return DecodePicture(bytes);
}

cv::Mat DecodePicture(const std::vector<unsigned char>& bytes)
{
    return DecodePicture(bytes.data(), bytes.size());
}

cv::Mat DecodePicture(const unsigned char* data, std::size_t size)
{
    return Gated(data, size, Decoding{});
}

cv::Mat DecodePictureWithAlpha(const unsigned char* data, std::size_t size)
{
    Decoding how;
    how.alpha = true;
    return Gated(data, size, how);
}

cv::Mat DecodePictureWithin(const unsigned char* data, std::size_t size, const PictureBounds& bounds,
                            bool alpha)
{
    Decoding how;
    how.bounds = bounds;
    how.alpha = alpha;
    return Gated(data, size, how);
}

cv::Mat DecodePictureReduced(const unsigned char* data, std::size_t size, cv::Size least)
{
    if (size == 0)
        return cv::Mat();
    const PictureCheck gate = CheckPictureBytes(data, size);
    if (gate.verdict != PictureVerdict::Readable)
        return cv::Mat();
    int reduce = 0;
    while (gate.format == PictureFormat::Jpeg && reduce < 3 &&
           Reduced(gate.size.width, reduce + 1) >= least.width &&
           Reduced(gate.size.height, reduce + 1) >= least.height)
        ++reduce;
    Decoding how;
    how.reduce = reduce;
    return Decoded(data, size, how, gate);
}
