#pragma once

#include <opencv2/core/mat.hpp>

#include <cstddef>

// The decoders of the formats where a small file can cost most, driven through their own
// libraries so that the budget (PictureBudget.h) is held by the libraries themselves. Each
// gives what OpenCV's reader gives for the same bytes in colour mode: 8-bit blue, green,
// red, turned as the picture's orientation tag says. Empty for what cannot be decoded
// whole within the budget. The bytes have been through the gate.
cv::Mat DecodeJpeg(const unsigned char* data, std::size_t size);
cv::Mat DecodePng(const unsigned char* data, std::size_t size);

// The orientation that an Exif block (a JPEG's APP1 segment past its "Exif\0\0") gives, read
// as OpenCV's reader reads it; 1, upright, when it gives none.
int ExifOrientation(const unsigned char* data, std::size_t size);
// The picture turned and flipped as an orientation of 1 to 8 asks; others leave it as it is.
void ApplyOrientation(int orientation, cv::Mat& picture);
