#pragma once

#include <opencv2/core/mat.hpp>

/// The client size of the dialog's picture area, in pixels, with the dialog's own font at
/// 96 dots per inch: the size that quiz authors know. With other fonts the dialog's units,
/// and the area with them, come out larger or smaller.
extern const cv::Size kPictureArea;

/// The image as the dialog puts it into a picture area of the given size: stretched to
/// fill the whole area, averaged when it is wider than the area, from single pixels
/// otherwise.
cv::Mat AsInPictureArea(const cv::Mat& image, cv::Size area = kPictureArea);
