// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/mat.hpp>

#include <optional>

/// The client size of the dialog's picture area, in pixels, with the dialog's own font at
/// 96 dots per inch: the size that quiz authors know. With other fonts the dialog's units,
/// and the area with them, come out larger or smaller.
extern const cv::Size kPictureArea;

/// The image as the dialog puts it into a picture area of the given size: stretched to
/// fill the whole area, averaged when it is wider than the area, from single pixels
/// otherwise.
cv::Mat AsInPictureArea(const cv::Mat& image, cv::Size area = kPictureArea);

/// The size to give a picture that is far larger than the picture area, so that its
/// outline keeps its lines once stretched into it: the area's size, the picture's shape
/// kept, covering the area. Nothing for a picture the area takes as it is.
std::optional<cv::Size> SuggestedSize(cv::Size picture, cv::Size area = kPictureArea);

/// Whether a picture is far smaller than the picture area, which blows it up into blocks
/// (an icon): by this much at least in both directions.
constexpr double kFarSmaller = 3.0;
bool FarSmaller(cv::Size picture, cv::Size area = kPictureArea);
