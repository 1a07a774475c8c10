// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/mat.hpp>

#include <optional>
#include <string>

/// The colour transparent pictures are laid on when none is chosen: white, as a page.
inline const cv::Scalar kPlainBackground = cv::Scalar::all(255);

/// A picture of the game's formats whose transparency the game would not show as the
/// author sees it (the game draws the colours stored under it): the picture laid on the
/// background (blue, green, red), 8-bit blue-green-red. Nothing for a picture without
/// transparency, or one these readers do not read.
std::optional<cv::Mat> FlattenedIfTransparent(const std::string& path, const cv::Scalar& background);

/// The same for pixels already read with their alpha (8 or 16 bits, four channels).
cv::Mat Flatten(const cv::Mat& withAlpha, const cv::Scalar& background);
