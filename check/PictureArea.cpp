// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureArea.h"

#include <PicturePresenter.h>
#include <Stretch.h>

#include <algorithm>
#include <cmath>
#include <cstring>

const cv::Size kPictureArea(353, 220);

namespace
{
// A picture reduced by more than this in both directions loses its thin edges.
constexpr double kFarLarger = 4.0;
} // namespace

std::optional<cv::Size> SuggestedSize(cv::Size picture, cv::Size area)
{
    const double scale = std::max(double(area.width) / picture.width, double(area.height) / picture.height);
    if (scale * kFarLarger >= 1.0)
        return std::nullopt;
    return cv::Size(int(std::lround(picture.width * scale)), int(std::lround(picture.height * scale)));
}

bool FarSmaller(cv::Size picture, cv::Size area)
{
    if (picture.empty())
        return false;
    return std::min(double(area.width) / picture.width, double(area.height) / picture.height) >= kFarSmaller;
}

cv::Mat AsInPictureArea(const cv::Mat& image, cv::Size size)
{
    cv::Mat area(size, CV_8UC3);
    const BgrPixels source{image.data, std::ptrdiff_t(image.step), image.cols, image.rows};
    const StretchWindow whole{0, area.cols, 0, area.rows};
    const StretchRowSink sink = [&area](int y, const std::uint8_t* row) {
        std::memcpy(area.ptr(y), row, std::size_t(area.cols) * 3);
    };
    // The same arithmetic, and the same choice of mode, as the presenter's drawing.
    if (PicturePresenter::Averages(image.size(), size))
        StretchAveraging(source, area.cols, area.rows, whole, sink);
    else
        StretchNearest(source, area.cols, area.rows, whole, sink);
    return area;
}
