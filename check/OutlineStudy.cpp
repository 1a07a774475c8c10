// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OutlineStudy.h"

#include "PictureArea.h"

#include <QuizGame.h>
#include <RevealLevels.h>

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace
{
constexpr int kTop = QuizGame::kMaxThreshold;

// A pixel of the area counts as lit when a player can tell it from black.
constexpr int kLitLevel = 40;

// The renderer's canvas: the picture's own colours where the outline shows, black elsewhere.
cv::Mat OutlineAt(const cv::Mat& picture, const cv::Mat& levels, int threshold)
{
    cv::Mat canvas(picture.size(), CV_8UC3, cv::Scalar::all(0));
    picture.copyTo(canvas, levels >= threshold);
    return canvas;
}

// The share of the outline that shows at each threshold, from one count per level.
std::vector<double> ShownShares(const cv::Mat& levels)
{
    std::vector<double> atLevel(kTop + 1, 0.0);
    for (int y = 0; y < levels.rows; ++y) {
        const short* row = levels.ptr<short>(y);
        for (int x = 0; x < levels.cols; ++x)
            if (row[x] >= 0)
                atLevel[std::size_t(std::min<int>(row[x], kTop))] += 1.0;
    }
    std::vector<double> shown(kTop + 1, 0.0);
    double total = 0.0;
    for (int t = kTop; t >= 0; --t) {
        total += atLevel[std::size_t(t)];
        shown[std::size_t(t)] = total;
    }
    if (total > 0)
        for (double& share : shown)
            share /= total;
    return shown;
}

int FirstEdge(const std::vector<double>& shown)
{
    for (int t = kTop; t >= 0; --t)
        if (shown[std::size_t(t)] > 0)
            return t;
    return -1;
}

// The player scores the slider's position, so what matters is how far down the slider
// must go before much shows: the share that stays hidden, averaged over the whole range.
int Difficulty(const std::vector<double>& shown)
{
    double hidden = 0.0;
    for (double share : shown)
        hidden += 1.0 - share;
    return int(std::lround(100.0 * hidden / double(shown.size())));
}
} // namespace

int LitPixels(const cv::Mat& cell)
{
    cv::Mat brightest;
    cv::Mat channels[3];
    cv::split(cell, channels);
    brightest = cv::max(cv::max(channels[0], channels[1]), channels[2]);
    return cv::countNonZero(brightest >= kLitLevel);
}

namespace
{
cv::Mat LevelsOf(const cv::Mat& picture)
{
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    return RevealLevels(grey);
}
} // namespace

cv::Mat OutlineInArea(const cv::Mat& picture, int threshold, cv::Size area)
{
    return AsInPictureArea(OutlineAt(picture, LevelsOf(picture), threshold), area);
}

OutlineStudy StudyOutline(const cv::Mat& picture)
{
    OutlineStudy study;
    const cv::Mat levels = LevelsOf(picture);
    // One canvas and one mask serve the four thresholds: for a 12-megapixel photo each is
    // tens of megabytes, which cost more to come by afresh than to clear.
    cv::Mat canvas(picture.size(), CV_8UC3);
    cv::Mat mask;
    for (std::size_t i = 0; i < OutlineStudy::kShownAt.size(); ++i) {
        cv::compare(levels, OutlineStudy::kShownAt[i], mask, cv::CMP_GE);
        canvas.setTo(0);
        picture.copyTo(canvas, mask);
        study.outlineCells[i] = AsInPictureArea(canvas);
    }
    study.pictureCell = AsInPictureArea(picture);
    study.shownShare = ShownShares(levels);
    study.firstEdgeAt = FirstEdge(study.shownShare);
    study.litInAreaAt300 = LitPixels(study.outlineCells[0]);
    study.difficulty = Difficulty(study.shownShare);
    return study;
}
