// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Pictures.h"

#include "QuizFolder.h"
#include "TempFolder.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <stdexcept>
#include <vector>

// Builds, compares and stores the images that tests check against. ExpectedOutline repeats the
// outline work with plain OpenCV calls, so a test can hold its result against the program's
// through SamePixels. The writers put pictures into a test's folder, and DullPhoto draws a
// synthetic picture with weak edges.
cv::Mat ExpectedOutline(const cv::Mat& picture, int threshold)
{
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    cv::Mat mask;
    cv::Canny(grey, mask, float(threshold), 3.0 * float(threshold), 3, false);
    cv::Mat outline = cv::Mat::zeros(picture.size(), picture.type());
    picture.copyTo(outline, mask);
    return outline;
}

bool SamePixels(const cv::Mat& a, const cv::Mat& b)
{
    // The infinity norm is the largest difference in any channel, so 0 means equal pixels. Two
    // empty images of the same size and type count as the same.
    if (a.size() != b.size() || a.type() != b.type())
        return false;
    return a.empty() || cv::norm(a, b, cv::NORM_INF) == 0;
}

std::string WritePicture(const TempFolder& folder, const std::string& name, const cv::Mat& picture)
{
    const std::string path = folder.Path(name);
    cv::imwrite(path, picture);
    return path;
}

void WritePicture(const QuizFolder& quiz, const std::string& name, const cv::Mat& picture)
{
    if (!cv::imwrite((quiz.Config() / name).string(), picture))
        throw std::runtime_error("cannot write " + name);
}

void WritePng(const QuizFolder& quiz, const std::string& name, const cv::Mat& picture)
{
    // Encoding in memory keeps the name out of the choice of format: OK.JPG gets PNG bytes.
    std::vector<unsigned char> png;
    cv::imencode(".png", picture, png);
    quiz.Write(name, std::string(png.begin(), png.end()));
}

cv::Mat DullPhoto(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3, cv::Scalar(110, 115, 120));
    // The fixed seed repeats the shapes from run to run.
    cv::RNG random(5);
    for (int i = 0; i < 14; ++i)
        cv::ellipse(picture, cv::Point(random.uniform(0, size.width), random.uniform(0, size.height)),
                    cv::Size(random.uniform(20, size.width / 4), random.uniform(20, size.height / 4)),
                    random.uniform(0, 180), 0, 360, cv::Scalar::all(random.uniform(85, 150)), -1);
    cv::GaussianBlur(picture, picture, cv::Size(5, 5), 0);
    return picture;
}
