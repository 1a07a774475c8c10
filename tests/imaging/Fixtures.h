#pragma once

#include "Pictures.h"
#include "TempFolder.h"

#include <opencv2/core/mat.hpp>

#include <string>
#include <vector>

// A photo-like picture: colour gradients, saturated shapes and noise, the same for a seed.
cv::Mat TexturedPicture(cv::Size size, unsigned seed = 1);
// The same with one channel.
cv::Mat GreyTexturedPicture(cv::Size size, unsigned seed = 1);

// A small valid PNG whose header declares another size.
std::vector<unsigned char> PngDeclaring(int width, int height);
// A small valid JPEG whose frame header declares another size.
std::vector<unsigned char> JpegDeclaring(int width, int height);

// One way a picture file can be unreadable, made in a folder.
struct BadFile
{
    std::string what;
    std::string path;
};
std::vector<BadFile> MakeBadFiles(const TempFolder& folder);
