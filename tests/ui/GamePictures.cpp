// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GamePictures.h"

#include "Pictures.h"

#include <opencv2/imgproc.hpp>

const cv::Vec3b kOkColour(40, 200, 40);
const cv::Vec3b kNoColour(40, 40, 220);
const cv::Vec3b kWaitColour(220, 120, 30);

void WriteResultPictures(const QuizFolder& quiz)
{
    WritePng(quiz, "OK.JPG", cv::Mat(96, 96, CV_8UC3, cv::Scalar(kOkColour)));
    WritePng(quiz, "NO.JPG", cv::Mat(96, 96, CV_8UC3, cv::Scalar(kNoColour)));
    WritePng(quiz, "WAIT.JPG", cv::Mat(96, 96, CV_8UC3, cv::Scalar(kWaitColour)));
}

cv::Mat QuestionPicture(cv::Size size, int seed)
{
    cv::Mat picture(size, CV_8UC3);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x)
            picture.at<cv::Vec3b>(y, x) = cv::Vec3b(uchar(10 + x * 20 / size.width), 15, uchar(10 + y * 20 / size.height));
    }
    const int w = size.width;
    const int h = size.height;
    const int shift = (seed * 37) % (w / 4);
    // Near white on near black: edges strong enough for the highest threshold.
    cv::rectangle(picture, {10 + shift, 10}, {w / 3 + shift, h / 2}, cv::Scalar(255, 255, 255), cv::FILLED);
    cv::circle(picture, {w * 2 / 3, h / 3}, h / 5, cv::Scalar(0, 255, 255), cv::FILLED);
    // A middling step, showing from about 120 down, and a faint one, from about 25 down.
    cv::rectangle(picture, {w / 2, h * 3 / 5}, {w * 4 / 5 - shift / 2, h - 15}, cv::Scalar(250, 40, 200), cv::FILLED);
    cv::rectangle(picture, {15, h * 2 / 3}, {w / 3, h - 10}, cv::Scalar(30, 40, 35), cv::FILLED);
    return picture;
}
