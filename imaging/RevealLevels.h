#pragma once

#include <opencv2/core/mat.hpp>

#include <atomic>
#include <functional>

/// The highest help threshold, 0 to 300, at which the outline shows each pixel of a grey
/// picture: a 16-bit signed image of the picture's size, -1 where no threshold shows the
/// pixel. The outline at a threshold t is then exactly the pixels whose level is at least
/// t, as `cv::Canny(grey, t, 3 * t, 3, false)` marks them.
cv::Mat RevealLevels(const cv::Mat& grey);
/// The same, given up when `cancel` becomes true: an empty image then.
cv::Mat RevealLevels(const cv::Mat& grey, const std::atomic<bool>& cancel);
/// The same for a worker thread: `goOn` is called every little while (it may wait), and
/// the work is given up, with an empty image, once it returns false.
cv::Mat RevealLevels(const cv::Mat& grey, const std::function<bool()>& goOn);
