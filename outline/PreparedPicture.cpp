// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PreparedPicture.h"

#include "AreaSums.h"
#include "PictureBytes.h"
#include "PictureLimits.h"
#include "PictureReader.h"
#include "RevealPlan.h"

#include <opencv2/imgproc.hpp>

// Ties decoded pixels to the exact file bytes they came from: ReadAhead reads a file, Decode keeps
// its bytes beside the picture and grey, and StillIn later compares those bytes with the file.
PreparedPicture::PreparedPicture() = default;
// Defined where AreaSums is complete, as unique_ptr cannot delete a type that is only declared.
PreparedPicture::~PreparedPicture() = default;
PreparedPicture::PreparedPicture(PreparedPicture&&) noexcept = default;
PreparedPicture& PreparedPicture::operator=(PreparedPicture&&) noexcept = default;

bool PreparedPicture::StillIn(const std::string& file) const
{
    // Every byte counts, the last one too: time stamps and sizes alone say nothing of
    // content, but the change time of a file that has settled does.
    return !picture.empty() && file == path && confirmation.Holds(path, bytes);
}

bool PreparedPicture::Decode(const std::string& file, std::vector<unsigned char>& read)
{
    *this = PreparedPicture();
    picture = DecodePicture(read);
    if (picture.empty())
        return false;
    path = file;
    bytes.swap(read);
    return true;
}

const cv::Mat& PreparedPicture::Grey()
{
    if (grey.empty() && !picture.empty())
        cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    return grey;
}

bool ReadAhead(const std::string& path, const PlanWorker::CheckIn& goOn, PreparedPicture& prepared)
{
    std::vector<unsigned char> read;
    // Giving up is possible only between reading and decoding, and then leaves `prepared`
    // untouched.
    return ReadPictureFile(path, read) && goOn() && prepared.Decode(path, read);
}

bool Drawable(cv::Size size)
{
    return size.width > 0 && size.height > 0 && size.width < kMaxSide && size.height < kMaxSide;
}
