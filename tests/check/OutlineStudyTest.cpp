// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlayableQuiz.h"

#include <OutlineStudy.h>
#include <PictureArea.h>

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace
{
// Reference count for the study's shares: Canny on the grey picture at its own size, with the high
// threshold three times the low one, so 80 runs as 80 and 240.
int CannyCount(const cv::Mat& picture, int threshold)
{
    cv::Mat grey;
    cv::Mat edges;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    cv::Canny(grey, edges, threshold, 3.0 * threshold, 3, false);
    return cv::countNonZero(edges);
}
} // namespace

TEST(OutlineStudy_Curve, SharesAreCannysEdgeCountsAtEachThreshold)
{
    // The frame, the faint texture and a step of 60 give edges that appear at different
    // thresholds. A step of 60 alone has a Sobel gradient of 240, and Canny wants more than the
    // high threshold: 3 × 80 = 240 misses it, 3 × 79 = 237 finds it, hence 80 and 79 below.
    cv::Mat picture = QuizPicture(cv::Size(240, 150), 4);
    StepPicture(cv::Size(240, 40), 60).copyTo(picture.rowRange(110, 150));
    const OutlineStudy study = StudyOutline(picture);
    // One share for each threshold from 0 to 300, indexed by the threshold itself; the loop below
    // reads up to index 300.
    ASSERT_EQ(study.shownShare.size(), 301u);
    const double all = CannyCount(picture, 0);
    for (int t : {300, 250, 80, 79, 20, 1, 0}) {
        SCOPED_TRACE(t);
        EXPECT_DOUBLE_EQ(study.shownShare[std::size_t(t)], CannyCount(picture, t) / all);
    }
    EXPECT_EQ(study.firstEdgeAt, 300);
    EXPECT_GT(study.difficulty, 0);
    EXPECT_LT(study.difficulty, 100);
}

TEST(OutlineStudy_Curve, DifficultyRunsFromAllShownAtTheTopToNothingEver)
{
    // Black to white is a gradient of 4 × 255 = 1020, above the 900 that threshold 300 demands, so
    // the sides show from the start.
    cv::Mat frame(125, 200, CV_8UC3, cv::Scalar::all(0));
    frame(cv::Rect(40, 25, 120, 75)).setTo(cv::Scalar::all(255));
    const struct
    {
        const char* what;
        cv::Mat picture;
        int difficulty;
        int firstEdgeAt;
    } cases[] = {
        {"strong edges only", frame, 0, 300},
        {"one colour", cv::Mat(125, 200, CV_8UC3, cv::Scalar(30, 90, 200)), 100, -1},
    };
    // One colour has no edge even at 0, so its shares have no count to divide by; 100 and -1 are
    // expected instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const OutlineStudy study = StudyOutline(c.picture);
        EXPECT_EQ(study.difficulty, c.difficulty);
        EXPECT_EQ(study.firstEdgeAt, c.firstEdgeAt);
    }
}

TEST(OutlineStudy_Cells, AreTheOutlineAsTheAreaShowsItAtEachThreshold)
{
    // Averaged into the area (the camera's case, worked from the game's sums) and taken
    // from single pixels; with a band whose edges show only part of the way down.
    for (const cv::Size size : {cv::Size(1600, 1000), cv::Size(701, 443), cv::Size(240, 150)}) {
        SCOPED_TRACE(size);
        cv::Mat picture = QuizPicture(size, 5);
        StepPicture(cv::Size(size.width, size.height / 4), 60).copyTo(picture.rowRange(0, size.height / 4));
        const OutlineStudy study = StudyOutline(picture);
        for (std::size_t i = 0; i < OutlineStudy::kShownAt.size(); ++i) {
            SCOPED_TRACE(OutlineStudy::kShownAt[i]);
            const cv::Mat expected = OutlineInArea(picture, OutlineStudy::kShownAt[i], kPictureArea);
            // Must hold before the comparison, as cv::norm throws on different sizes.
            ASSERT_EQ(study.outlineCells[i].size(), expected.size());
            EXPECT_EQ(cv::norm(study.outlineCells[i], expected, cv::NORM_INF), 0.0);
        }
        EXPECT_EQ(cv::norm(study.pictureCell, AsInPictureArea(picture), cv::NORM_INF), 0.0);
        EXPECT_EQ(study.litInAreaAt300, LitPixels(study.outlineCells[0]));
        // Shares count the picture's own pixels, even where the cells are averaged down to the
        // area.
        EXPECT_DOUBLE_EQ(study.shownShare[80], CannyCount(picture, 80) / double(CannyCount(picture, 0)));
    }
}
