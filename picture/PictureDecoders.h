// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "PictureLimits.h"

#include <opencv2/core/mat.hpp>

#include <cstddef>

// Each format's decoder, chosen by the gate's verdict on the format and never by the
// bytes: each library, or a small reader of our own for the simple formats, is driven so
// that the budget (PictureBudget.h) is held by the decoder itself. Each gives what OpenCV's
// reader gives for the same bytes in colour mode: 8-bit blue, green, red, turned as a
// JPEG's orientation tag says. Empty for what cannot be decoded whole within the budget.
// The bytes have been through the gate, within the same `bounds` where a decoder is given
// them. Where `alpha` is asked for and the file stores one (PNG with an alpha channel or a
// transparent colour, TIFF with an extra alpha sample, a 32-bit BMP with an alpha mask),
// 8-bit blue, green, red and straight alpha instead.
// `reduce` halves a JPEG up to three times.
cv::Mat DecodeJpeg(const unsigned char* data, std::size_t size, int reduce = 0);
cv::Mat DecodePng(const unsigned char* data, std::size_t size, const PictureBounds& bounds = {},
                  bool alpha = false);
// libtiff strip by strip or tile by tile, each piece's JPEG data held to the piece's size.
cv::Mat DecodeTiff(const unsigned char* data, std::size_t size, bool alpha = false);
// OpenJPEG in strict mode; the gate has counted the blocks and precincts of every tile part.
cv::Mat DecodeJpeg2000(const unsigned char* data, std::size_t size, bool codestream);
// Small readers of our own, each for its format alone.
cv::Mat DecodeBmp(const unsigned char* data, std::size_t size, const PictureBounds& bounds = {},
                  bool alpha = false);
cv::Mat DecodePnm(const unsigned char* data, std::size_t size, const PictureBounds& bounds = {});
cv::Mat DecodeSunRaster(const unsigned char* data, std::size_t size, const PictureBounds& bounds = {});

// The orientation that an Exif block (a JPEG's APP1 segment past its "Exif\0\0") gives, read
// as OpenCV's reader reads it; 1, upright, when it gives none.
int ExifOrientation(const unsigned char* data, std::size_t size);
// The picture turned and flipped as an orientation of 1 to 8 asks; others leave it as it is.
void ApplyOrientation(int orientation, cv::Mat& picture);
