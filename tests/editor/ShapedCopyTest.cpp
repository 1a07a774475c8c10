// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <ShapedCopy.h>

#include <PictureArea.h>
#include <PictureReader.h>

#include <Pictures.h>
#include <TempFolder.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace
{
const cv::Size kArea(413, 238);

// Shapes in colour on a ground whose edges are of one colour, so that bands match them.
cv::Mat Drawing(cv::Size size)
{
    cv::Mat picture(size, CV_8UC3, cv::Scalar(200, 180, 40));
    cv::circle(picture, cv::Point(size.width / 2, size.height / 2), std::min(size.width, size.height) / 3,
               cv::Scalar(20, 40, 230), -1);
    cv::rectangle(picture, cv::Rect(size.width / 5, size.height / 6, size.width / 4, size.height / 8),
                  cv::Scalar(250, 250, 250), -1);
    return picture;
}

double MeanDifference(const cv::Mat& a, const cv::Mat& b)
{
    cv::Mat difference;
    cv::absdiff(a, b, difference);
    const cv::Scalar mean = cv::mean(difference);
    return (mean[0] + mean[1] + mean[2]) / 3;
}
} // namespace

TEST(ShapedCopy_Shape, IsOfferedOnlyWhenThePictureIsMoreThanATenthOffTheAreasShape)
{
    const struct
    {
        cv::Size picture;
        bool offered;
    } cases[] = {
        {{3024, 4032}, true}, // a phone's portrait
        {{4032, 3024}, true}, // its landscape, 4 × 3
        {{1000, 1000}, true}, // a square drawing
        {{12000, 2000}, true}, // a panorama
        {{1920, 1080}, false}, // 16 × 9, within a tenth of 413 × 238
        {{413, 238}, false},   {{480, 300}, false}, // 1.6, 8 % off
        {{450, 300}, true}, // 1.5, 14 % off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.picture.width) + "×" + std::to_string(c.picture.height));
        EXPECT_EQ(NeedsShaping(c.picture, kArea), c.offered);
    }
}

// Stretched into the area as the game stretches it, the shaped copy shows the picture
// scaled evenly: the copy's centre is the original at one scale, the bands its edge's
// colour, or the crop the part chosen.
TEST(ShapedCopy_Shape, TheCopyStretchedIntoTheAreaShowsThePictureScaledEvenly)
{
    const struct
    {
        const char* name;
        cv::Size picture;
        ShapeChoice choice;
    } cases[] = {
        {"portrait with bands", {600, 800}, {Shaping::Bands, 0.5}},
        {"panorama with bands", {2400, 400}, {Shaping::Bands, 0.5}},
        {"portrait cut at the top", {600, 800}, {Shaping::Crop, 0.0}},
        {"portrait cut at the bottom", {600, 800}, {Shaping::Crop, 1.0}},
        {"square cut in the middle", {700, 700}, {Shaping::Crop, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cv::Mat original = Drawing(c.picture);
        const cv::Mat copy = ShapeToArea(original, kArea, c.choice);
        EXPECT_NEAR(double(copy.cols) / copy.rows, double(kArea.width) / kArea.height, 0.01);
        const cv::Mat shown = AsInPictureArea(copy, kArea);
        // The part of the original the area shows, and where it stands there.
        cv::Rect part(cv::Point(), c.picture);
        cv::Rect there(cv::Point(), kArea);
        const double scale =
            c.choice.shaping == Shaping::Bands
                ? std::min(double(kArea.width) / c.picture.width, double(kArea.height) / c.picture.height)
                : std::max(double(kArea.width) / c.picture.width, double(kArea.height) / c.picture.height);
        const cv::Size scaled(int(std::lround(c.picture.width * scale)),
                              int(std::lround(c.picture.height * scale)));
        cv::Mat evenly;
        cv::resize(original, evenly, scaled, 0, 0, cv::INTER_AREA);
        if (c.choice.shaping == Shaping::Bands) {
            there = cv::Rect((kArea.width - scaled.width) / 2, (kArea.height - scaled.height) / 2,
                             scaled.width, scaled.height);
            part = cv::Rect(cv::Point(), scaled);
            // The bands are the edge's colour.
            const cv::Vec3b band = scaled.width < kArea.width ? shown.at<cv::Vec3b>(kArea.height / 2, 1)
                                                              : shown.at<cv::Vec3b>(1, kArea.width / 2);
            EXPECT_LE(cv::norm(cv::Vec3d(band) - cv::Vec3d(200, 180, 40)), 3.0);
        } else {
            part = cv::Rect(int(std::lround((scaled.width - kArea.width) * c.choice.place)),
                            int(std::lround((scaled.height - kArea.height) * c.choice.place)), kArea.width,
                            kArea.height);
        }
        // A pixel's worth of rounding at the borders aside, the two agree.
        const cv::Rect inner(2, 2, there.width - 4, there.height - 4);
        EXPECT_LT(MeanDifference(shown(there)(inner), evenly(part)(inner)), 6.0);
        // Not the squashed original, which the stretch would show.
        EXPECT_GT(MeanDifference(AsInPictureArea(original, kArea), shown), 6.0);
    }
}

// The copy goes into Config under its own name, made at the area's size when the picture
// is far larger, and a panorama too large for the game comes in as such a copy; the file
// the author chose never changes.
TEST(ShapedCopy_Import, APortraitAndAPanoramaComeInShapedAndReduced)
{
    TempFolder folder;
    const std::string config = folder.Path("Config");
    fs::create_directories(config);
    const struct
    {
        const char* name;
        cv::Size size;
        std::optional<ShapeChoice> choice;
        const char* copy;
    } cases[] = {
        {"Ritratto.jpg", {1500, 2000}, ShapeChoice{Shaping::Bands, 0.5}, "ritratto-bande.jpg"},
        {"Panorama.png", {12000, 2000}, ShapeChoice{Shaping::Crop, 0.5}, "panorama-ritaglio.png"},
        {"Panorama intero.png", {12000, 2000}, std::nullopt, "panorama-intero-ridotta.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string source = folder.Path(c.name);
        ASSERT_TRUE(cv::imwrite(source, Drawing(c.size)));
        const std::string original = FileBytes(source);
        const ImportedPicture imported = ImportShaped(source, config, kArea, c.choice, cv::Scalar::all(255));
        ASSERT_EQ(imported.error, "");
        EXPECT_EQ(imported.name, c.copy);
        const cv::Mat copy = ReadPicture(config + "/" + imported.name);
        ASSERT_FALSE(copy.empty());
        // Covering the area at about its size: no side far larger than the area's.
        EXPECT_GE(copy.cols, kArea.width - 1);
        EXPECT_GE(copy.rows, kArea.height - 1);
        EXPECT_LE(std::min(copy.cols / kArea.width, copy.rows / kArea.height), 2);
        if (c.choice)
            EXPECT_NEAR(double(copy.cols) / copy.rows, double(kArea.width) / kArea.height, 0.02);
        EXPECT_EQ(FileBytes(source), original);
    }
}
