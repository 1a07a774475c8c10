// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Transparency.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

// Lays a picture with alpha on a plain background, giving 8-bit pixels of three channels.
// FlattenedIfTransparent reads the file and passes it to Flatten only when some pixel is not fully
// opaque; Flatten itself expects four channels.
cv::Mat Flatten(const cv::Mat& withAlpha, const cv::Scalar& background)
{
    cv::Mat pixels;
    withAlpha.convertTo(pixels, CV_32FC4, withAlpha.depth() == CV_16U ? 1.0 / 65535 : 1.0 / 255);
    cv::Mat flat(withAlpha.size(), CV_8UC3);
    for (int y = 0; y < pixels.rows; ++y) {
        const cv::Vec4f* in = pixels.ptr<cv::Vec4f>(y);
        cv::Vec3b* out = flat.ptr<cv::Vec3b>(y);
        for (int x = 0; x < pixels.cols; ++x) {
            const float alpha = in[x][3];
            // Pixels and alpha run from 0 to 1 here, the background from 0 to 255: an 8-bit 200
            // with alpha 128 on white gives 100.4 + 127.0, stored as 227.
            for (int c = 0; c < 3; ++c)
                out[x][c] = cv::saturate_cast<std::uint8_t>(255.0f * in[x][c] * alpha +
                                                            float(background[c]) * (1.0f - alpha));
        }
    }
    return flat;
}

std::optional<cv::Mat> FlattenedIfTransparent(const std::string& path, const cv::Scalar& background)
{
    cv::Mat read;
    try {
        // Unchanged keeps the alpha and the 16-bit depth, which the default mode would drop.
        read = cv::imread(path, cv::IMREAD_UNCHANGED);
    } catch (const cv::Exception&) {
        return std::nullopt;
    }
    if (read.empty() || read.channels() != 4 || (read.depth() != CV_8U && read.depth() != CV_16U))
        return std::nullopt;
    // An alpha channel that is opaque everywhere hides nothing: the file goes in as it is.
    cv::Mat alpha;
    // minMaxLoc takes a single channel when it reports positions, so alpha is split off first.
    cv::extractChannel(read, alpha, 3);
    double least = 0;
    double most = 0;
    cv::minMaxLoc(alpha, &least, &most);
    if (least >= (read.depth() == CV_16U ? 65535 : 255))
        return std::nullopt;
    return Flatten(read, background);
}
