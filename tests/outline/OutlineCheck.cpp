// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OutlineCheck.h"

#include "Pictures.h"
#include "PreparedPicture.h"
#include "Stretch.h"

#include <opencv2/imgcodecs.hpp>

#include <cstring>
#include <vector>

// Works out what the display area should show for a picture. The placement, found from the two
// sizes, picks the stretch: expected outline and plain canvas alike go through averaging or
// nearest, in one window over the whole area, and the rows are gathered into a matrix.
AreaPlacement PlacementFor(cv::Size picture, cv::Size area)
{
    return PlaceInArea(area.width, area.height, picture.width, picture.height);
}

cv::Mat StretchedOutline(const cv::Mat& picture, int threshold, const AreaPlacement& placement)
{
    return Stretched(ExpectedOutline(picture, threshold), placement);
}

cv::Mat Stretched(const cv::Mat& canvas, const AreaPlacement& placement)
{
    // Copying a cv::Mat shares its pixels, so an unscaled result is the caller's canvas itself,
    // not a fresh matrix.
    if (placement.fit == AreaPlacement::Fit::Unscaled)
        return canvas;
    cv::Mat area(placement.height, placement.width, CV_8UC3);
    const BgrPixels source{canvas.data, std::ptrdiff_t(canvas.step), canvas.cols, canvas.rows};
    const StretchWindow whole{0, area.cols, 0, area.rows};
    const StretchRowSink sink = [&area](int y, const std::uint8_t* row) {
        std::memcpy(area.ptr(y), row, std::size_t(area.cols) * 3);
    };
    if (placement.fit == AreaPlacement::Fit::Averaged)
        StretchAveraging(source, area.cols, area.rows, whole, sink);
    else
        StretchNearest(source, area.cols, area.rows, whole, sink);
    return area;
}

PreparedPicture Decoded(const cv::Mat& picture, const std::string& path)
{
    std::vector<unsigned char> bytes;
    // PNG is lossless, so the encoding itself changes no pixel.
    cv::imencode(".png", picture, bytes);
    PreparedPicture prepared;
    prepared.Decode(path, bytes);
    return prepared;
}
