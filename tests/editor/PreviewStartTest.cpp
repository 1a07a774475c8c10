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

// The share is said as a sentence says it, with the article its number takes, and a share
// that rounds to nothing is not "0%" when some outline shows.
TEST(PreviewStart_Text, SaysTheShareAsASentenceDoes)
{
    const struct
    {
        int litAt300;
        int litAt0;
        const char* said;
    } cases[] = {
        {1, 400, "dove se ne vede meno dell'1% (1 pixel)"},
        {4, 400, "dove se ne vede l'1% (4 pixel)"},
        {32, 400, "dove se ne vede l'8% (32 pixel)"},
        {40, 400, "dove se ne vede il 10% (40 pixel)"},
        {44, 400, "dove se ne vede l'11% (44 pixel)"},
        {332, 400, "dove se ne vede l'83% (332 pixel)"},
        {400, 400, "dove se ne vede il 100% (400 pixel)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        StartMeasure start;
        start.firstShownAt = 300;
        start.litAt300 = c.litAt300;
        start.litAt0 = c.litAt0;
        EXPECT_TRUE(StartText(start).contains(QString::fromUtf8(c.said))) << StartText(start).toStdString();
    }
}

// An outline that shows at 300 only in very dark colours is flagged: the player takes the
// area for black, however many of its pixels are lit. Thin bright lines of a large drawing,
// averaged into the area, come out so.
TEST(PreviewStart_Text, AStartOnlyInVeryDarkColoursIsFlagged)
{
    const auto lines = [](cv::Size size, int thickness) {
        cv::Mat picture(size, CV_8UC3, cv::Scalar::all(0));
        for (int i = 1; i < 12; ++i)
            cv::line(picture, cv::Point(size.width * i / 12, size.height / 8),
                     cv::Point(size.width * i / 12 + size.width / 30, size.height * 7 / 8), cv::Scalar(60, 230, 230),
                     thickness);
        return picture;
    };
    const struct
    {
        const char* name;
        cv::Mat picture;
        bool dark;
    } cases[] = {
        {"thin lines averaged", lines({2478, 1428}, 3), true},
        {"bold lines", lines({826, 476}, 6), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StartMeasure start = MeasureStart(c.picture, cv::Size(413, 238));
        ASSERT_GT(start.litAt300, 0);
        EXPECT_EQ(start.StartsDark(), c.dark);
        EXPECT_EQ(StartText(start).contains(QStringLiteral("solo in colori molto scuri")), c.dark)
            << StartText(start).toStdString();
        if (c.dark)
            EXPECT_FALSE(start.StartsWell());
    }
}
