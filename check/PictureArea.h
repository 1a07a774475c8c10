#pragma once

#include <opencv2/core/mat.hpp>

/// The client size of the dialog's picture area, in pixels.
extern const cv::Size kPictureArea;

/// The image as the dialog puts it into its picture area: stretched to fill the whole
/// area, averaged when it is wider than the area, from single pixels otherwise.
cv::Mat AsInPictureArea(const cv::Mat& image);
