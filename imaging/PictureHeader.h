#pragma once

#include <opencv2/core/types.hpp>

#include <iosfwd>
#include <optional>

// The size a picture file declares in its header, read before anything is decoded, for
// the formats the game reads: BMP, JPEG, PNG, TIFF, PBM/PGM/PPM, Sun raster and JPEG
// 2000 (file or code stream). Nothing for any other content, or a header cut short.
std::optional<cv::Size> DeclaredPictureSize(std::istream& file);
