// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "AreaPlacement.h"

#include <opencv2/core/mat.hpp>

#include <string>

struct PreparedPicture;

// The placement of a picture of this size in an area of that size.
AreaPlacement PlacementFor(cv::Size picture, cv::Size area);
// A canvas of the picture's size stretched into the placement as the display area's
// stretch draws it.
cv::Mat Stretched(const cv::Mat& canvas, const AreaPlacement& placement);
// The outline's canvas at t (Canny, in the picture's own colours) stretched into the
// placement as the display area's stretch draws it: what the area must show.
cv::Mat StretchedOutline(const cv::Mat& picture, int threshold, const AreaPlacement& placement);
// The picture encoded as PNG and decoded as a showing decodes it.
PreparedPicture Decoded(const cv::Mat& picture, const std::string& path = "foto.png");
