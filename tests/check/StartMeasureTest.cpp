// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <OutlineStudy.h>
#include <PictureArea.h>
#include <StartMeasure.h>

#include <Pictures.h>

#include <opencv2/imgproc.hpp>

#include <gtest/gtest.h>

namespace
{
// Shapes over a noisy ground, their contrast scaled down by `contrast` around mid-grey and
// softened as a camera's lens softens them: the lower the contrast, the later the outline.
cv::Mat Scene(cv::Size size, double contrast, bool soft = true)
{
    cv::Mat picture(size, CV_8UC3);
    cv::RNG random(11);
    random.fill(picture, cv::RNG::UNIFORM, cv::Scalar::all(40), cv::Scalar::all(120));
    cv::GaussianBlur(picture, picture, cv::Size(5, 5), 0);
    for (int i = 0; i < 10; ++i)
        cv::circle(picture, cv::Point(random.uniform(0, size.width), random.uniform(0, size.height)),
                   random.uniform(size.width / 16 + 1, size.width / 5 + 2),
                   cv::Scalar(random.uniform(0, 255), random.uniform(0, 255), random.uniform(0, 255)), -1);
    if (soft)
        cv::GaussianBlur(picture, picture, cv::Size(3, 3), 0);
    picture.convertTo(picture, CV_8UC3, contrast, 128.0 * (1.0 - contrast));
    return picture;
}

int LitAt(const cv::Mat& picture, int threshold)
{
    return LitPixels(AsInPictureArea(ExpectedOutline(picture, threshold)));
}
} // namespace

TEST(StartMeasure_Measure, AgreesWithTheGamesOutlineInTheArea)
{
    const struct
    {
        cv::Size size;
        double contrast;
        bool soft;
    } cases[] = {
        {{900, 560}, 1.0, false}, {{900, 560}, 0.25, true},   {{200, 300}, 1.0, false},
        {{200, 300}, 0.3, true},  {kPictureArea, 0.35, true},
    };
    bool someStartBlack = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height) + " at contrast " +
                     std::to_string(c.contrast));
        const cv::Mat picture = Scene(c.size, c.contrast, c.soft);
        const StartMeasure measure = MeasureStart(picture);
        // The outline only grows as the threshold falls, so the first threshold that shows
        // anything in the area is the one just below the last that shows nothing.
        EXPECT_EQ(measure.litAt300, LitAt(picture, 300));
        EXPECT_EQ(measure.litAt0, LitAt(picture, 0));
        ASSERT_GE(measure.firstShownAt, 0);
        EXPECT_GT(LitAt(picture, measure.firstShownAt), 0);
        if (measure.firstShownAt < 300) {
            EXPECT_EQ(LitAt(picture, measure.firstShownAt + 1), 0);
        }
        someStartBlack = someStartBlack || measure.StartsBlack();
    }
    EXPECT_TRUE(someStartBlack);
}

TEST(StartMeasure_Adjustment, ShowsMoreAtTheStartAndLeavesThePictureAlone)
{
    for (const cv::Size size : {cv::Size(900, 560), cv::Size(353, 265)}) {
        SCOPED_TRACE(std::to_string(size.width));
        const cv::Mat picture = Scene(size, 0.25);
        const cv::Mat before = picture.clone();
        const StartAdjustment adjustment = AdjustForStart(picture);
        EXPECT_TRUE(adjustment.before.StartsBlack());
        ASSERT_FALSE(adjustment.picture.empty());
        EXPECT_NE(adjustment.how, "");
        EXPECT_GT(adjustment.after.litAt300, adjustment.before.litAt300);
        // What it says of the copy is what the copy does.
        EXPECT_EQ(MeasureStart(adjustment.picture).litAt300, adjustment.after.litAt300);
        EXPECT_TRUE(SamePixels(picture, before));
    }
}

TEST(StartMeasure_Adjustment, LeavesAPictureThatStartsWellAsItIs)
{
    // Clip art: bold shapes on a plain ground, whose whole outline shows at 300.
    cv::Mat drawing(560, 900, CV_8UC3, cv::Scalar(255, 255, 255));
    cv::circle(drawing, cv::Point(450, 280), 200, cv::Scalar(0, 0, 220), -1);
    cv::rectangle(drawing, cv::Rect(80, 60, 200, 150), cv::Scalar(200, 90, 0), -1);
    const StartAdjustment adjustment = AdjustForStart(drawing);
    EXPECT_FALSE(adjustment.before.StartsBlack());
    EXPECT_TRUE(adjustment.picture.empty());
}
