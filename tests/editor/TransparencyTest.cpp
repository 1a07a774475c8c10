// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <PictureImport.h>
#include <ShapedCopy.h>
#include <Transparency.h>

#include <PictureReader.h>

#include <Fixtures.h>
#include <TempFolder.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
const cv::Scalar kOrange(0, 128, 255);

// Opaque green on the right, the rest transparent over black, which the game would draw.
cv::Mat CutOut(cv::Size size)
{
    cv::Mat picture(size, CV_8UC4, cv::Scalar(0, 0, 0, 0));
    picture(cv::Rect(size.width / 2, 0, size.width - size.width / 2, size.height)) =
        cv::Scalar(30, 160, 60, 255);
    return picture;
}

void ExpectLaidOnOrange(const cv::Mat& flat, cv::Size size)
{
    ASSERT_EQ(flat.type(), CV_8UC3);
    ASSERT_EQ(flat.size(), size);
    EXPECT_EQ(flat.at<cv::Vec3b>(size.height / 2, 0), cv::Vec3b(0, 128, 255));
    EXPECT_EQ(flat.at<cv::Vec3b>(size.height / 2, size.width - 1), cv::Vec3b(30, 160, 60));
}
} // namespace

// A transparent picture of the game's formats is read by the game's own decoders, keeping
// its alpha, and laid on the chosen colour; an opaque one is left as it is.
TEST(Transparency_Flatten, APictureWithAlphaIsLaidOnTheChosenColour)
{
    TempFolder folder;
    const cv::Size size(32, 12);
    for (const char* name : {"ritaglio.png", "ritaglio.tiff"}) {
        SCOPED_TRACE(name);
        const std::string path = folder.Path(name);
        ASSERT_TRUE(cv::imwrite(path, CutOut(size)));
        const std::optional<cv::Mat> flat = FlattenedIfTransparent(path, kOrange);
        ASSERT_TRUE(flat.has_value());
        ExpectLaidOnOrange(*flat, size);
    }
    const std::string opaque = folder.Path("pieno.png");
    ASSERT_TRUE(cv::imwrite(opaque, cv::Mat(size, CV_8UC4, cv::Scalar(30, 160, 60, 255))));
    EXPECT_FALSE(FlattenedIfTransparent(opaque, kOrange).has_value());
}

// Nothing the gate refuses is decoded to be flattened, however readily OpenCV's own reader,
// choosing its decoder by the bytes, would take it: a picture over the game's side, and
// WebP bytes named as a PNG.
TEST(Transparency_Flatten, WhatTheGateRefusesIsNeitherDecodedNorFlattened)
{
    TempFolder folder;
    const std::string wide = folder.Path("largo.png");
    ASSERT_TRUE(cv::imwrite(wide, CutOut({10000, 4})));
    ASSERT_FALSE(cv::imread(wide, cv::IMREAD_UNCHANGED).empty()) << "OpenCV itself reads it";
    EXPECT_FALSE(FlattenedIfTransparent(wide, kOrange).has_value());
    if (cv::haveImageWriter(".webp")) {
        std::vector<unsigned char> webp;
        ASSERT_TRUE(cv::imencode(".webp", CutOut({32, 12}), webp));
        const std::string named = folder.WriteBytes("finto.png", webp);
        ASSERT_EQ(cv::imread(named, cv::IMREAD_UNCHANGED).channels(), 4) << "OpenCV itself reads it";
        EXPECT_FALSE(FlattenedIfTransparent(named, kOrange).has_value());
    }
}

// A panorama too large for the game is read for its smaller copy by the same decoders at
// the editor's larger bounds, at exactly its size, laid on the colour where transparent;
// one that declares more than a copy is made of is not read at all.
TEST(Transparency_Flatten, APanoramaTooLargeForTheGameIsReadWhole)
{
    TempFolder folder;
    const cv::Size size(12000, 40);
    const std::string cutOut = folder.Path("panorama.png");
    ASSERT_TRUE(cv::imwrite(cutOut, CutOut(size)));
    const ImportSource flat = ReadForShaping(cutOut, kOrange);
    EXPECT_EQ(flat.error, "");
    ExpectLaidOnOrange(flat.picture, size);

    const cv::Mat photo = TexturedPicture(size);
    const std::string opaque = folder.Path("panorama.tiff");
    ASSERT_TRUE(cv::imwrite(opaque, photo));
    const ImportSource read = ReadForShaping(opaque, kOrange);
    ASSERT_EQ(read.picture.size(), size);
    EXPECT_EQ(cv::norm(read.picture, photo, cv::NORM_INF), 0);

    const std::string declared = folder.WriteBytes("enorme.png", PngDeclaring(20000, 12000));
    const ImportSource refused = ReadForShaping(declared, kOrange);
    EXPECT_TRUE(refused.picture.empty());
    EXPECT_NE(refused.error, "");
}
