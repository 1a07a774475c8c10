/*
 * Holds the level map to OpenCV's own Canny, run directly. A pixel's level is the highest
 * threshold at which Canny still marks it, or -1 if none does, so masking the map with `levels >=
 * t` must give Canny's mask at t. Synthetic pictures are built here or in the fixtures, mapped
 * once, then compared at each threshold from 0 to 300. Separate tests cover the two ends of the
 * range and a cancelled call.
 */
#include "RevealLevels.h"

#include "Fixtures.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <string>

namespace
{

cv::Mat Grey(const cv::Mat& picture)
{
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    return grey;
}

cv::Mat Noise(cv::Size size, double spread)
{
    // The fixed seed gives the same pixels on each run. Values saturate to 0..255, so a spread of
    // 120 around 128 clips many pixels to pure black or white and makes steep steps.
    cv::Mat noise(size, CV_8UC1);
    cv::RNG rng(7);
    rng.fill(noise, cv::RNG::NORMAL, 128, spread);
    return noise;
}

// Mismatches at one threshold, with the first pixel that differs.
std::string Compare(const cv::Mat& levels, const cv::Mat& grey, int t)
{
    cv::Mat canny;
    cv::Canny(grey, canny, float(t), 3.0 * float(t), 3, false);
    // The comparison yields 255 or 0, just as Canny does, so the two masks can be compared
    // directly. A level of 40 gives 255 for t = 0 to 40 and 0 from 41 on; -1 gives 0 even at t =
    // 0.
    const cv::Mat revealed = levels >= t;
    cv::Mat differ;
    cv::compare(canny, revealed, differ, cv::CMP_NE);
    const int count = cv::countNonZero(differ);
    if (count == 0)
        return {};
    cv::Point first;
    cv::minMaxLoc(differ, nullptr, nullptr, nullptr, &first);
    return std::to_string(count) + " pixels differ, first at (" + std::to_string(first.x) +
           ", " + std::to_string(first.y) + "): level " +
           std::to_string(levels.at<short>(first)) + ", Canny " +
           std::to_string(int(canny.at<uchar>(first)));
}

} // namespace

TEST(RevealLevels_Levels, MarkExactlyWhatCannyMarksAtEveryThreshold)
{
    cv::Mat checker(40, 40, CV_8UC1);
    for (int y = 0; y < checker.rows; ++y)
        for (int x = 0; x < checker.cols; ++x)
            checker.at<uchar>(y, x) = ((x / 5 + y / 7) % 2) ? 255 : 0;
    const struct
    {
        const char* what;
        cv::Mat grey;
    } cases[] = {
        {"bundled photo", cv::imread(SAGOMARIO_DATA_DIR "/Config/cavallo.jpg", cv::IMREAD_GRAYSCALE)},
        {"bundled photo of a cat", cv::imread(SAGOMARIO_DATA_DIR "/Config/foto/gatto.jpg", cv::IMREAD_GRAYSCALE)},
        // Taller than the rows worked out at a time, with its stripes' seams in it.
        {"tall textured", Grey(TexturedPicture({90, 700}, 3))},
        {"weak noise", Noise({120, 530}, 6)},
        {"strong noise, magnitudes far above 900", Noise({64, 64}, 120)},
        {"hard-edged blocks", checker},
        {"flat", cv::Mat(30, 20, CV_8UC1, cv::Scalar(77))},
        {"one pixel", cv::Mat(1, 1, CV_8UC1, cv::Scalar(200))},
        {"one row", Noise({50, 1}, 60)},
        {"one column", Noise({1, 50}, 60)},
        {"two by two", (cv::Mat_<uchar>(2, 2) << 0, 255, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // imread returns an empty matrix for a file it can't read, so this tells a missing photo
        // from a wrong map.
        ASSERT_FALSE(c.grey.empty());
        const cv::Mat levels = RevealLevels(c.grey);
        // Compare reads levels as short, so the type must hold before it runs.
        ASSERT_EQ(levels.type(), CV_16SC1);
        ASSERT_EQ(levels.size(), c.grey.size());
        double lowest = 0, highest = 0;
        cv::minMaxLoc(levels, &lowest, &highest);
        EXPECT_GE(lowest, -1);
        EXPECT_LE(highest, 300);
        for (int t = 0; t <= 300; ++t)
            ASSERT_EQ(Compare(levels, c.grey, t), "") << "at threshold " << t;
    }
}

TEST(RevealLevels_Levels, ReachBothEndsOfTheRange)
{
    // Noise this strong is needed for both extremes to turn up in one picture.
    const cv::Mat levels = RevealLevels(Noise({64, 64}, 120));
    double lowest = 0, highest = 0;
    cv::minMaxLoc(levels, &lowest, &highest);
    EXPECT_EQ(lowest, -1) << "a pixel no threshold shows";
    EXPECT_EQ(highest, 300) << "a pixel already shown at the top";
    const cv::Mat flat = RevealLevels(cv::Mat(9, 9, CV_8UC1, cv::Scalar(3)));
    EXPECT_EQ(cv::countNonZero(flat != -1), 0);
}

TEST(RevealLevels_Levels, GiveUpWhenCancelled)
{
    // Set before the call, so an empty matrix is the only accepted result.
    const std::atomic<bool> cancel{true};
    EXPECT_TRUE(RevealLevels(Noise({300, 600}, 30), cancel).empty());
}
