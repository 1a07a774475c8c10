// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <opencv2/core/mat.hpp>
#include <opencv2/core/types.hpp>

#include <cstddef>
#include <string>
#include <vector>

struct PictureBounds;

// Reads a picture file as 8-bit blue-green-red, the format recognised by the content,
// the way the renderer, the presenter and the intro window all read. Anything that
// cannot be read safely gives an empty image, without a word: something that is not a
// regular file, a format or header it does not know, a picture too large to be shown.
// The file is read once, and the bytes the gate checked are the bytes decoded.
cv::Mat ReadPicture(const std::string& path);

// A damaged file is simply not shown, but OpenCV's decoders would log why. Their log
// level is the whole process's, so each program sets it once at start-up, before a
// second thread may decode.
void SilencePictureDecoders();

// The same for the bytes of a picture file already read.
cv::Mat DecodePicture(const std::vector<unsigned char>& bytes);
cv::Mat DecodePicture(const unsigned char* data, std::size_t size);

// The same with the picture's alpha where the format stores one (PictureDecoders.h): then
// 8-bit blue-green-red and straight alpha, otherwise blue-green-red. For laying a
// transparent picture on a colour of the author's choosing.
cv::Mat DecodePictureWithAlpha(const unsigned char* data, std::size_t size);

// The same within larger bounds than the game's (PictureLimits.h), at the same cost a
// pixel and still at the size the gate read: for a smaller copy of a picture too large
// for the game. With `alpha`, its alpha kept as DecodePictureWithAlpha keeps it.
cv::Mat DecodePictureWithin(const unsigned char* data, std::size_t size, const PictureBounds& bounds,
                            bool alpha = false);

// The same at a half, a quarter or an eighth of its size where the format decodes so for
// less (JPEG), each side still at least `least`: for thumbnails.
cv::Mat DecodePictureReduced(const unsigned char* data, std::size_t size, cv::Size least);
