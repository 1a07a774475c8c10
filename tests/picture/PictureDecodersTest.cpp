// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureDecoders.h"
#include "PictureGate.h"
#include "PictureLimits.h"
#include "PictureReader.h"

#include "CraftedPictures.h"
#include "Fixtures.h"
#include "PictureVariants.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{

struct Case
{
    std::string name;
    Bytes bytes;
};

Bytes FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

cv::Mat OpenCvReads(const Bytes& bytes)
{
    return cv::imdecode(bytes, cv::IMREAD_COLOR);
}

std::vector<Case> BundledPictures()
{
    std::vector<Case> cases;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SAGOMARIO_DATA_DIR "/Config")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".txt" && extension != ".wav" && entry.is_regular_file())
            cases.push_back({entry.path().filename().string(), FileBytes(entry.path())});
    }
    return cases;
}

std::vector<Case> JpegVariants()
{
    const cv::Mat colour = TexturedPicture({61, 37});
    const Bytes baseline = Encoded(".jpg", colour);
    std::vector<Case> cases = {
        {"JPEG 4:2:0", baseline},        {"JPEG grey", Encoded(".jpg", GreyTexturedPicture({61, 37}))},
        {"JPEG progressive", Bytes()},   {"JPEG optimised, with restart markers", Bytes()},
        {"JPEG CMYK", CmykJpeg(45, 29)},
    };
    cv::imencode(".jpg", colour, cases[2].bytes, {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
    cv::imencode(".jpg", colour, cases[3].bytes,
                 {cv::IMWRITE_JPEG_OPTIMIZE, 1, cv::IMWRITE_JPEG_RST_INTERVAL, 2});
    // A second frame header, cut short, after the scans: the library fails, after every row.
    Bytes brokenEnd = baseline;
    brokenEnd.insert(brokenEnd.end() - 2, {0xFF, 0xC0, 0x00, 0x02});
    cases.push_back({"JPEG with a broken marker after its last row", brokenEnd});
    for (int orientation = 0; orientation <= 9; ++orientation)
        cases.push_back(
            {"JPEG orientation " + std::to_string(orientation), JpegWithOrientation(baseline, orientation)});
    return cases;
}

std::vector<Case> PngVariants()
{
    const struct
    {
        const char* name;
        PngLayout layout;
    } layouts[] = {
        {"grey 1-bit", {PNG_COLOR_TYPE_GRAY, 1}},
        {"grey 2-bit", {PNG_COLOR_TYPE_GRAY, 2}},
        {"grey 4-bit with a transparent grey", {PNG_COLOR_TYPE_GRAY, 4, false, true}},
        {"grey 8-bit", {PNG_COLOR_TYPE_GRAY, 8}},
        {"grey 16-bit", {PNG_COLOR_TYPE_GRAY, 16}},
        {"grey and alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8}},
        {"grey and alpha 16-bit", {PNG_COLOR_TYPE_GRAY_ALPHA, 16}},
        {"RGB", {PNG_COLOR_TYPE_RGB, 8}},
        {"RGB 16-bit interlaced", {PNG_COLOR_TYPE_RGB, 16, true}},
        {"RGBA", {PNG_COLOR_TYPE_RGB_ALPHA, 8}},
        {"RGBA interlaced", {PNG_COLOR_TYPE_RGB_ALPHA, 8, true}},
        {"palette 1-bit", {PNG_COLOR_TYPE_PALETTE, 1}},
        {"palette 4-bit interlaced", {PNG_COLOR_TYPE_PALETTE, 4, true}},
        {"palette 8-bit with transparency", {PNG_COLOR_TYPE_PALETTE, 8, false, true}},
    };
    std::vector<Case> cases;
    for (const auto& l : layouts)
        cases.push_back({std::string("PNG ") + l.name, PngOf(l.layout, 43, 27)});
    return cases;
}

Bytes EncodedWith(const char* extension, const cv::Mat& picture, const std::vector<int>& parameters)
{
    Bytes bytes;
    cv::imencode(extension, picture, bytes, parameters);
    return bytes;
}

// Each format's own decoder against OpenCV's reader, on the layouts OpenCV writes.
std::vector<Case> OtherFormats()
{
    const cv::Mat colour = TexturedPicture({71, 45});
    const cv::Mat grey = GreyTexturedPicture({71, 45});
    cv::Mat deep, deepGrey, withAlpha;
    colour.convertTo(deep, CV_16UC3, 257);
    grey.convertTo(deepGrey, CV_16UC1, 257);
    cv::cvtColor(colour, withAlpha, cv::COLOR_BGR2BGRA);
    cv::Mat bilevel;
    cv::threshold(grey, bilevel, 128, 255, cv::THRESH_BINARY);
    const std::vector<int> plain = {cv::IMWRITE_PXM_BINARY, 0};
    return {
        {"BMP", Encoded(".bmp", colour)},
        {"BMP grey, with a palette", Encoded(".bmp", grey)},
        {"BMP 32-bit", Encoded(".bmp", withAlpha)},
        {"TIFF", Encoded(".tiff", colour)},
        {"TIFF 16-bit", Encoded(".tiff", deep)},
        {"TIFF grey", Encoded(".tiff", grey)},
        {"TIFF with alpha", Encoded(".tiff", withAlpha)},
        {"PPM", Encoded(".ppm", colour)},
        {"PPM plain", EncodedWith(".ppm", colour, plain)},
        {"PGM", Encoded(".pgm", grey)},
        {"PGM plain", EncodedWith(".pgm", grey, plain)},
        {"PGM 16-bit", Encoded(".pgm", deepGrey)},
        {"PBM", Encoded(".pbm", bilevel)},
        {"PBM plain", EncodedWith(".pbm", bilevel, plain)},
        {"Sun raster", Encoded(".ras", colour)},
        {"Sun raster grey", Encoded(".ras", grey)},
        {"JPEG 2000", Encoded(".jp2", colour)},
        {"JPEG 2000 grey", Encoded(".jp2", grey)},
        {"JPEG 2000 with alpha", Encoded(".jp2", withAlpha)},
        {"JPEG 2000 16-bit", Encoded(".jp2", deep)},
    };
}

} // namespace

TEST(PictureDecoders_Pixels, EveryPictureThatLoadsIsWhatOpenCvsReaderGives)
{
    for (const auto& cases : {BundledPictures(), JpegVariants(), PngVariants(), OtherFormats()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const cv::Mat expected = OpenCvReads(c.bytes);
            ASSERT_FALSE(expected.empty()) << "a picture OpenCV reads";
            EXPECT_TRUE(SamePixels(DecodePicture(c.bytes), expected));
        }
    }
}

TEST(PictureDecoders_Damage, ACutJpegShowsWhatOpenCvsReaderShows)
{
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "sequential");
        Bytes whole;
        cv::imencode(".jpg", TexturedPicture({200, 125}), whole,
                     {cv::IMWRITE_JPEG_PROGRESSIVE, int(progressive)});
        const Bytes cut(whole.begin(), whole.begin() + long(whole.size() * 8 / 10));
        const cv::Mat expected = OpenCvReads(cut);
        const cv::Mat decoded = DecodePicture(cut);
        ASSERT_EQ(decoded.size(), expected.size());
        if (expected.empty())
            continue;
        // The rows the file holds; OpenCV's reader leaves the others unwritten.
        const cv::Rect held(0, 0, 200, 40);
        EXPECT_TRUE(SamePixels(decoded(held), expected(held)));
        EXPECT_TRUE(SamePixels(decoded, DecodePicture(cut))) << "the rows past the cut are the library's";
    }
}

// A code stream is decoded as JPEG 2000 whatever it holds further in: OpenCV's reader took
// one with "DICM" at byte 128 for a medical scan, and crashed on it or read another size.
TEST(PictureDecoders_Jpeg2000, ACodeStreamIsDecodedAsJpeg2000WhateverItHolds)
{
    for (const bool colour : {false, true}) {
        SCOPED_TRACE(colour ? "colour" : "grey");
        const cv::Mat picture = colour ? TexturedPicture({64, 48}) : GreyTexturedPicture({64, 48});
        const Bytes jp2 = Encoded(".jp2", picture);
        const cv::Mat expected = OpenCvReads(jp2);
        const Bytes stream = Codestream(jp2);
        for (const auto& [name, bytes] :
             {std::pair<const char*, Bytes>{"code stream", stream},
              {"with DICM at 128", J2kWithComment(stream, 128, "DICM")},
              {"with DICM and a scan's header",
               J2kWithComment(stream, 128, std::string("DICM\x02\x00\x01\x00UL", 10))}}) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(SamePixels(DecodePicture(bytes), expected));
        }
    }
}

// libtiff lets the last strip's JPEG data declare more rows than the strip holds, and
// libjpeg then sets aside room for all of them; progressive data holds all its
// coefficients at once.
TEST(PictureDecoders_Tiff, AStripsJpegDataIsHeldToTheStrip)
{
    const cv::Mat strip = GreyTexturedPicture({64, 16});
    const Bytes honest = JpegTiff(64, 16, Encoded(".jpg", strip));
    const cv::Mat expected = OpenCvReads(honest);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(SamePixels(DecodePicture(honest), expected));
    const struct
    {
        const char* name;
        Bytes jpeg;
    } refused[] = {
        {"more rows", Encoded(".jpg", GreyTexturedPicture({64, 4000}))},
        {"wider", Encoded(".jpg", GreyTexturedPicture({80, 16}))},
        {"progressive", EncodedWith(".jpg", strip, {cv::IMWRITE_JPEG_PROGRESSIVE, 1})},
        {"no frame header", Bytes{0xFF, 0xD8, 0xFF, 0xD9}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(DecodePicture(JpegTiff(64, 16, c.jpeg)).empty());
    }
}

// libpng holds its decoder to the sides by itself, behind the gate: one pixel past a side
// and nothing is decoded, though every row is there.
TEST(PictureDecoders_Png, TheLibraryHoldsTheSidesItself)
{
    const PngLayout grey{PNG_COLOR_TYPE_GRAY, 8};
    const struct
    {
        const char* name;
        Bytes png;
        bool decoded;
    } cases[] = {
        {"as wide as can be shown", PngOf(grey, kMaxSide - 1, 1), true},
        {"one pixel wider", PngOf(grey, kMaxSide, 1), false},
        {"as high as can be shown", PngOf(grey, 1, kMaxSide - 1), true},
        {"one pixel higher", PngOf(grey, 1, kMaxSide), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(!DecodePng(c.png.data(), c.png.size()).empty(), c.decoded);
    }
}

// Only the first APP1 segment is read for the orientation: those after it, even between
// two scans, are passed over, never kept (a file may hold thousands of 64 KB).
TEST(PictureDecoders_Jpeg, OnlyTheFirstExifSegmentTurnsThePicture)
{
    Bytes progressive;
    cv::imencode(".jpg", TexturedPicture({64, 48}), progressive, {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
    const Bytes turned = JpegWithOrientation(progressive, 6);
    // Segments of the most bytes a segment has, each turning the picture upside down.
    Bytes others;
    for (int i = 0; i < 40; ++i) {
        Bytes segment = JpegWithOrientation(Bytes{0xFF, 0xD8}, 3);
        segment.erase(segment.begin(), segment.begin() + 2);
        segment.resize(0xFFFF + 2, 0);
        segment[2] = 0xFF;
        segment[3] = 0xFF;
        others.insert(others.end(), segment.begin(), segment.end());
    }
    std::size_t secondScan = FindBytes(turned, "\xFF\xDA", 2);
    secondScan = FindBytes(Bytes(turned.begin() + long(secondScan) + 2, turned.end()), "\xFF\xDA", 2) +
                 secondScan + 2;
    ASSERT_LT(secondScan, turned.size());
    Bytes crowded = turned;
    crowded.insert(crowded.begin() + long(secondScan), others.begin(), others.end());
    Bytes first = others;
    first.insert(first.begin(), progressive.begin(), progressive.begin() + 2);
    first.insert(first.end(), progressive.begin() + 2, progressive.end());

    const cv::Mat expected = DecodePicture(turned);
    ASSERT_EQ(expected.size(), cv::Size(48, 64));
    EXPECT_TRUE(SamePixels(DecodePicture(crowded), expected));
    const cv::Mat upsideDown = DecodePicture(first);
    ASSERT_EQ(upsideDown.size(), cv::Size(64, 48));
    cv::Mat rotated;
    cv::rotate(DecodePicture(progressive), rotated, cv::ROTATE_180);
    EXPECT_TRUE(SamePixels(upsideDown, rotated));
}
