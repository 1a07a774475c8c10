// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Pictures.h"
#include "TempFolder.h"

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A photo-like picture: colour gradients, saturated shapes and noise, the same for a seed.
cv::Mat TexturedPicture(cv::Size size, unsigned seed = 1);
// The same with one channel.
cv::Mat GreyTexturedPicture(cv::Size size, unsigned seed = 1);

// The CRC of PNG chunks.
std::uint32_t Crc32(const unsigned char* data, std::size_t size);

// A small valid PNG whose header declares another size.
std::vector<unsigned char> PngDeclaring(int width, int height);
// A small valid JPEG whose frame header declares another size.
std::vector<unsigned char> JpegDeclaring(int width, int height);

// One way a picture file can be unreadable, made in a folder.
struct BadFile
{
    std::string what;
    std::string path;
    // Its header declares a size too large to be drawn: refused for that before decoding.
    bool declaresTooLarge = false;
};
std::vector<BadFile> MakeBadFiles(const TempFolder& folder);
