// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RevealLevels.h"

#include "RevealPlan.h"
#include "StripTeam.h"

#include "Fixtures.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <string>
#include <vector>

namespace
{

cv::Mat Grey(const cv::Mat& picture)
{
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    return grey;
}

// A faint line winding inwards to a strong stretch: the strong end's level must follow
// every turn, up, down, left and right, the whole way out.
cv::Mat Spiral()
{
    cv::Mat grey(160, 160, CV_8UC1, cv::Scalar(100));
    std::vector<cv::Point> points;
    for (int i = 0; i < 14; ++i) {
        // The half-side shrinks from 75 to 10, so the corners run (5, 5), (150, 10), (145, 145),
        // (20, 140), then (25, 25) one turn further in.
        const int r = 75 - 5 * i;
        points.push_back({80 + ((i % 4 == 0 || i % 4 == 3) ? -r : r), 80 + (i % 4 < 2 ? -r : r)});
    }
    cv::polylines(grey, points, false, cv::Scalar(140), 1);
    // Drawn over the last faint segment, from (65, 65) to (90, 70), so the strong stretch joins
    // the faint line with no gap for the edge to break at.
    cv::line(grey, points[points.size() - 2], points.back(), cv::Scalar(255), 1);
    return grey;
}

cv::Mat Noise(cv::Size size, double spread)
{
    cv::Mat noise(size, CV_8UC1);
    // The fixed seed gives the same pixels on each run. Values are clipped to 0..255, so a spread
    // of 120 around 128 puts many pixels at pure black or white.
    cv::RNG rng(7);
    rng.fill(noise, cv::RNG::NORMAL, 128, spread);
    return noise;
}

// Mismatches at one threshold, with the first pixel that differs.
std::string Compare(const cv::Mat& levels, const cv::Mat& grey, int t)
{
    cv::Mat canny;
    cv::Canny(grey, canny, float(t), 3.0 * float(t), 3, false);
    const cv::Mat revealed = levels >= t;
    cv::Mat differ;
    cv::compare(canny, revealed, differ, cv::CMP_NE);
    const int count = cv::countNonZero(differ);
    if (count == 0)
        return {};
    cv::Point first;
    cv::minMaxLoc(differ, nullptr, nullptr, nullptr, &first);
    return std::to_string(count) + " pixels differ, first at (" + std::to_string(first.x) + ", " +
           std::to_string(first.y) + "): level " + std::to_string(levels.at<short>(first)) + ", Canny " +
           std::to_string(int(canny.at<uchar>(first)));
}

// Paths that cross the rows again and again: a faint zigzag down the picture lit from its
// bottom end, with its turns and a hard horizontal edge on given rows, and a steep one.
cv::Mat Zigzag(cv::Size size, int turnEvery, int edgeRow)
{
    cv::Mat grey(size, CV_8UC1, cv::Scalar(90));
    std::vector<cv::Point> points;
    for (int y = 0, i = 0; y < size.height; y += turnEvery, ++i)
        points.push_back({i % 2 ? size.width - 3 : 2, y});
    cv::polylines(grey, points, false, cv::Scalar(125), 1);
    cv::line(grey, {size.width / 2, size.height - 1}, points.back(), cv::Scalar(255), 1);
    grey.rowRange(edgeRow, size.height).colRange(0, size.width / 3) += 60;
    cv::line(grey, {size.width - 1, 0}, {size.width / 2, size.height - 1}, cv::Scalar(200), 1);
    return grey;
}

// The levels worked out in strips of these rows on this many threads, as an image.
cv::Mat LevelsInStrips(const cv::Mat& grey, int threads, int stripRows, RevealedLevels& revealed)
{
    StripTeam team([] { return true; }, threads);
    EXPECT_TRUE(Reveal(grey, team, revealed, stripRows));
    cv::Mat levels(grey.size(), CV_16SC1);
    for (int y = 0; y < grey.rows; ++y)
        for (int x = 0; x < grey.cols; ++x)
            levels.at<short>(y, x) = revealed.LevelsOf(y)[2 * x];
    return levels;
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
        {"bundled photo of a cat",
         cv::imread(SAGOMARIO_DATA_DIR "/Config/foto/gatto.jpg", cv::IMREAD_GRAYSCALE)},
        // Taller than the rows worked out at a time, with its stripes' seams in it.
        {"tall textured", Grey(TexturedPicture({90, 700}, 3))},
        {"weak noise", Noise({120, 530}, 6)},
        {"strong noise, magnitudes far above 900", Noise({64, 64}, 120)},
        {"hard-edged blocks", checker},
        {"a spiral lit from its inner end", Spiral()},
        {"flat", cv::Mat(30, 20, CV_8UC1, cv::Scalar(77))},
        {"one pixel", cv::Mat(1, 1, CV_8UC1, cv::Scalar(200))},
        {"one row", Noise({50, 1}, 60)},
        {"one column", Noise({1, 50}, 60)},
        {"two by two", (cv::Mat_<uchar>(2, 2) << 0, 255, 255, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.grey.empty());
        const cv::Mat levels = RevealLevels(c.grey);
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

// A colour picture, made grey a row at a time, has the very levels and order of its grey
// picture made whole.
TEST(RevealLevels_Colour, TheSameAsItsGreyPicture)
{
    for (const cv::Mat& picture : {TexturedPicture({90, 300}, 8), TexturedPicture({301, 7}, 9),
                                   TexturedPicture({1, 40}, 10), TexturedPicture({40, 1}, 11)}) {
        SCOPED_TRACE(testing::Message() << picture.cols << " x " << picture.rows);
        RevealedLevels fromColour, fromGrey;
        ASSERT_TRUE(Reveal(
            picture, [] { return true; }, fromColour));
        ASSERT_TRUE(Reveal(
            Grey(picture), [] { return true; }, fromGrey));
        EXPECT_EQ(cv::countNonZero(fromColour.cells.reshape(1) != fromGrey.cells.reshape(1)), 0);
        EXPECT_EQ(fromColour.order, fromGrey.order);
        EXPECT_EQ(fromColour.reach, fromGrey.reach);
        if (picture.cols > 8 && picture.rows > 8) {
            EXPECT_GT(fromColour.order.size(), 0u) << "a texture with an outline";
        }
    }
}

TEST(RevealLevels_Order, ListsEachThresholdsPixelsBeforeTheRest)
{
    for (const cv::Mat& grey : {Spiral(), Grey(TexturedPicture({90, 300}, 8)), Noise({64, 48}, 120)}) {
        RevealedLevels revealed;
        ASSERT_TRUE(Reveal(
            grey, [] { return true; }, revealed));
        const cv::Mat levels = RevealLevels(grey);
        EXPECT_EQ(revealed.reach[301], 0u);
        ASSERT_EQ(revealed.order.size(), revealed.reach[0]);
        for (int t = 300; t >= 0; --t) {
            cv::Mat listed(grey.size(), CV_8UC1, cv::Scalar(0));
            for (std::uint32_t i = 0; i < revealed.reach[std::size_t(t)]; ++i)
                listed.at<uchar>(int(revealed.order[i] >> 14), int(revealed.order[i] & 0x3FFF)) += 1;
            ASSERT_EQ(cv::countNonZero(listed != (levels >= t) / 255), 0) << "at threshold " << t;
        }
    }
}

TEST(RevealLevels_Levels, FollowAWindingPathToItsFarEnd)
{
    // The faint line's own seeds lie near 160 / 3; lit from the strong stretch, its far
    // end shows as high as the faint line's magnitude allows.
    const cv::Mat levels = RevealLevels(Spiral());
    double farEnd = 0;
    // The window spans columns and rows 2 to 7, around the spiral's outer corner at (5, 5).
    cv::minMaxLoc(levels(cv::Rect(2, 2, 6, 6)), nullptr, &farEnd);
    EXPECT_GT(farEnd, 120);
}

TEST(RevealLevels_Levels, ReachBothEndsOfTheRange)
{
    // A high threshold of 3 * 300 = 900 is needed to seed an edge at the top, which only very
    // strong contrast passes.
    const cv::Mat levels = RevealLevels(Noise({64, 64}, 120));
    double lowest = 0, highest = 0;
    cv::minMaxLoc(levels, &lowest, &highest);
    EXPECT_EQ(lowest, -1) << "a pixel no threshold shows";
    EXPECT_EQ(highest, 300) << "a pixel already shown at the top";
    // A flat picture has no gradient, and zero does not exceed even threshold 0, so each pixel
    // stays at -1.
    const cv::Mat flat = RevealLevels(cv::Mat(9, 9, CV_8UC1, cv::Scalar(3)));
    EXPECT_EQ(cv::countNonZero(flat != -1), 0);
}

TEST(RevealPlan_GiveUp, WheneverTheWorkerIsToldToStop)
{
    const cv::Mat picture = TexturedPicture({700, 300}, 5);
    const cv::Mat grey = Grey(picture);
    AreaPlacement placement;
    placement.width = 353;
    placement.height = 151;
    placement.fit = AreaPlacement::Fit::Averaged;
    // The full run counts the checks, and the later runs use that count to place their stops.
    int calls = 0;
    const std::unique_ptr<RevealPlan> whole = MakeRevealPlan(picture, grey, placement, [&] {
        ++calls;
        return true;
    });
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->order.size(), whole->reach[0]);
    ASSERT_GT(calls, 8);
    // Told to stop at the first check, at the last, or anywhere between: no plan, in
    // every phase of the work.
    for (int stopAt = 1; stopAt <= calls; stopAt += std::max(1, calls / 23)) {
        int call = 0;
        EXPECT_EQ(MakeRevealPlan(picture, grey, placement, [&] { return ++call < stopAt; }), nullptr)
            << "stopped at check " << stopAt << " of " << calls;
    }
    int call = 0;
    // Refused only at the final check, when all earlier ones let the work go on: still no plan is
    // handed out.
    EXPECT_EQ(MakeRevealPlan(picture, grey, placement, [&] { return ++call < calls; }), nullptr);
}

TEST(RevealLevels_Levels, GiveUpWhenCancelled)
{
    // Set before the call, so the work is cancelled from the start; an empty matrix is how giving
    // up is told from a result.
    const std::atomic<bool> cancel{true};
    EXPECT_TRUE(RevealLevels(Noise({300, 600}, 30), cancel).empty());
}

// Strips of any height on any number of threads, their seams through turns and edges:
// the levels are Canny's at every threshold, and the cells and the order are those of
// the picture worked out whole, on one thread.
TEST(RevealLevels_Strips, SeamsJoinedExactlyWhereverTheyFall)
{
    const struct
    {
        const char* what;
        cv::Mat grey;
    } pictures[] = {
        {"a zigzag turning on the seams of 8-row strips, an edge on one", Zigzag({60, 97}, 8, 40)},
        {"a zigzag turning between the seams", Zigzag({45, 61}, 5, 33)},
        {"a spiral lit from its inner end", Spiral()},
        {"textured colour, odd height", TexturedPicture({83, 141}, 4)},
        {"strong noise", Noise({40, 37}, 120)},
        {"one row", Noise({50, 1}, 60)},
        {"two rows", Noise({31, 2}, 60)},
    };
    const struct
    {
        int threads;
        int stripRows;
    } ways[] = {{1, 1}, {3, 1}, {2, 2}, {4, 3}, {3, 8}, {2, 7}, {4, 0}, {5, 1000}};
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.what);
        RevealedLevels whole;
        const cv::Mat expected = LevelsInStrips(picture.grey, 1, picture.grey.rows, whole);
        const cv::Mat grey = picture.grey.channels() == 1 ? picture.grey : Grey(picture.grey);
        for (int t = 0; t <= 300; ++t)
            ASSERT_EQ(Compare(expected, grey, t), "") << "at threshold " << t;
        for (const auto& way : ways) {
            SCOPED_TRACE(testing::Message()
                         << way.threads << " threads, strips of " << way.stripRows << " rows");
            RevealedLevels strips;
            const cv::Mat levels = LevelsInStrips(picture.grey, way.threads, way.stripRows, strips);
            EXPECT_EQ(cv::countNonZero(levels != expected), 0);
            EXPECT_EQ(cv::countNonZero(strips.cells.reshape(1) != whole.cells.reshape(1)), 0);
            EXPECT_EQ(strips.order, whole.order);
            EXPECT_EQ(strips.reach, whole.reach);
        }
    }
}

// The zigzag's far end shows only through every seam of one-row strips: its level is
// the one the lit end carries, not the faint line's own.
TEST(RevealLevels_Strips, CarryALevelThroughEverySeam)
{
    const cv::Mat grey = Zigzag({60, 97}, 8, 40);
    RevealedLevels oneRowEach, whole;
    const cv::Mat levels = LevelsInStrips(grey, 3, 1, oneRowEach);
    const cv::Mat own = LevelsInStrips(grey, 1, grey.rows, whole);
    ASSERT_EQ(cv::countNonZero(levels != own), 0);
    double top = 0;
    cv::minMaxLoc(levels.rowRange(0, 3).colRange(0, 8), nullptr, &top);
    EXPECT_GT(top, 140 / 3 + 10) << "the faint line's far end shows above its own seed level";
}
