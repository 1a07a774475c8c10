// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OutlineStudy.h"

#include "PictureArea.h"

#include <AreaPlacement.h>
#include <AreaSums.h>
#include <PicturePresenter.h>
#include <QuizGame.h>
#include <RevealLevels.h>
#include <StripTeam.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
constexpr int kTop = QuizGame::kMaxThreshold;

// A pixel of the area counts as lit when a player can tell it from black, and stands out
// when he sees it at a glance.
constexpr int kLitLevel = 40;
constexpr int kBrightLevel = 100;

// The renderer's canvas: the picture's own colours where the outline shows, black elsewhere.
cv::Mat OutlineAt(const cv::Mat& picture, const cv::Mat& levels, int threshold)
{
    cv::Mat canvas(picture.size(), CV_8UC3, cv::Scalar::all(0));
    picture.copyTo(canvas, levels >= threshold);
    return canvas;
}

// The share of the outline that shows at each threshold, from how many pixels reach each.
std::vector<double> ShownShares(const LevelReach& reach)
{
    std::vector<double> shown(kTop + 1, 0.0);
    const double total = reach[0];
    for (int t = kTop; t >= 0; --t)
        shown[std::size_t(t)] = total > 0 ? reach[std::size_t(t)] / total : 0.0;
    return shown;
}

LevelReach ReachOf(const cv::Mat& levels)
{
    LevelReach reach{};
    for (int y = 0; y < levels.rows; ++y) {
        const short* row = levels.ptr<short>(y);
        for (int x = 0; x < levels.cols; ++x)
            if (row[x] >= 0)
                ++reach[std::size_t(std::min<int>(row[x], kTop))];
    }
    for (int t = kTop - 1; t >= 0; --t)
        reach[std::size_t(t)] += reach[std::size_t(t) + 1];
    return reach;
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

namespace
{
int PixelsFrom(const cv::Mat& cell, int level)
{
    cv::Mat channels[3];
    cv::split(cell, channels);
    const cv::Mat brightest = cv::max(cv::max(channels[0], channels[1]), channels[2]);
    return cv::countNonZero(brightest >= level);
}
} // namespace

int BrightPixels(const cv::Mat& cell)
{
    return PixelsFrom(cell, kBrightLevel);
}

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

OutlineStudy StudyOfReach(const LevelReach& reach)
{
    OutlineStudy study;
    study.shownShare = ShownShares(reach);
    study.firstEdgeAt = FirstEdge(study.shownShare);
    study.difficulty = Difficulty(study.shownShare);
    return study;
}

namespace
{
// A picture that the area takes from single pixels is small: its cells come from its levels.
OutlineStudy StudySampled(const cv::Mat& picture, cv::Size area)
{
    const cv::Mat levels = LevelsOf(picture);
    OutlineStudy study = StudyOfReach(ReachOf(levels));
    // One canvas and one mask serve the four thresholds.
    cv::Mat canvas(picture.size(), CV_8UC3);
    cv::Mat mask;
    for (std::size_t i = 0; i < OutlineStudy::kShownAt.size(); ++i) {
        cv::compare(levels, OutlineStudy::kShownAt[i], mask, cv::CMP_GE);
        canvas.setTo(0);
        picture.copyTo(canvas, mask);
        study.outlineCells[i] = AsInPictureArea(canvas, area);
    }
    study.pictureCell = AsInPictureArea(picture, area);
    return study;
}

// A picture that the area averages, a camera photo above all: its levels worked out from
// the picture itself, made grey a row at a time, and each pixel summed in one pass into
// the group of the highest threshold studied that shows it, so that the cells and the
// whole picture cost a stretch of the photo's pixels once, not a canvas and a stretch
// each, and the pixels in level order are never held.
OutlineStudy StudyAveraged(const cv::Mat& picture, cv::Size area)
{
    StripTeam team({});
    RevealedLevels revealed;
    RevealUnordered(picture, team, revealed);
    OutlineStudy study = StudyOfReach(revealed.reach);
    AreaSums sums(picture, PlaceInArea(area.width, area.height, picture.cols, picture.rows));
    constexpr std::size_t kCells = OutlineStudy::kShownAt.size();
    // One group more, of the pixels no threshold shows: with the others, the whole picture.
    std::vector<AreaSums::Sums> groups = sums.SumByFirstShown(
        revealed, std::vector<int>(OutlineStudy::kShownAt.begin(), OutlineStudy::kShownAt.end()), team);
    revealed.cells.release();
    for (std::size_t i = 0; i <= kCells; ++i) {
        if (i > 0)
            std::transform(groups[i].begin(), groups[i].end(), groups[i - 1].begin(), groups[i].begin(),
                           std::plus<>());
        sums.SetCurrent(groups[i]);
        cv::Mat& cell = i < kCells ? study.outlineCells[i] : study.pictureCell;
        cell = sums.Fitted()(cv::Rect(cv::Point(), area)).clone();
    }
    return study;
}
} // namespace

OutlineStudy StudyOutline(const cv::Mat& picture, cv::Size area)
{
    OutlineStudy study = PicturePresenter::Averages(picture.size(), area) ? StudyAveraged(picture, area)
                                                                          : StudySampled(picture, area);
    study.litInAreaAt300 = LitPixels(study.outlineCells[0]);
    return study;
}
