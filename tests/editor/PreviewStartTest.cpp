// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <OutlinePreview.h>
#include <PictureArea.h>
#include <PreviewStart.h>

#include <Pictures.h>

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace
{
// Bold shapes on a plain ground: outline at 300.
cv::Mat Bold(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3, cv::Scalar(40, 90, 140));
    cv::rectangle(picture, cv::Rect(size.width / 5, size.height / 4, size.width / 3, size.height / 2),
                  cv::Scalar(250, 250, 250), -1);
    return picture;
}

// A faint edge: few pixels at 300.
cv::Mat Faint(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3, cv::Scalar::all(100));
    cv::circle(picture, cv::Point(size.width / 2, size.height / 2), size.height / 4, cv::Scalar::all(180), 2);
    return picture;
}
} // namespace

// The start read from the preview's plan is the game's own start measure, in the
// checker's area and in a larger desktop's.
TEST(PreviewStart_Measure, IsTheGamesStartMeasure)
{
    const struct
    {
        const char* name;
        cv::Mat picture;
    } cases[] = {
        {"bold", Bold({640, 480})},
        {"dull", DullPhoto({700, 500})},
        {"flat", cv::Mat(300, 400, CV_8UC3, cv::Scalar::all(90))},
        {"faint", Faint({960, 720})},
        {"dull camera", DullPhoto({960, 720})},
    };
    for (const cv::Size area : {kPictureArea, cv::Size(413, 238)})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(area.width));
            const std::unique_ptr<OutlinePreview> preview =
                OutlinePreview::Prepare(c.picture, area, [] { return true; });
            ASSERT_TRUE(preview);
            const StartMeasure expected = MeasureStart(c.picture, area);
            const StartMeasure& measured = preview->Start();
            EXPECT_EQ(measured.firstShownAt, expected.firstShownAt);
            EXPECT_EQ(measured.litAt300, expected.litAt300);
            EXPECT_EQ(measured.litAt0, expected.litAt0);
        }
}
