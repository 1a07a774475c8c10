#pragma once

#include <opencv2/core/mat.hpp>

#include <string>

// Reads a picture file as 8-bit blue-green-red, the format recognised by the content,
// the way the renderer, the presenter and the intro window all read. Anything that
// cannot be read safely gives an empty image, without a word: something that is not a
// regular file, a format or header it does not know, a picture too large to be shown.
cv::Mat ReadPicture(const std::string& path);
