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

Bytes Text(const std::string& text, const Bytes& then)
{
    Bytes bytes(text.begin(), text.end());
    bytes.insert(bytes.end(), then.begin(), then.end());
    return bytes;
}

// A run-length BMP of 6 x 4, 8 or 4 bits a pixel, of the codes given; a palette of grey
// steps, so that every index shows.
Bytes RunLengthBmpOf(int bits, const Bytes& codes)
{
    const std::size_t header = 14 + 40 + 256 * 4;
    Bytes bmp(header, 0);
    const auto put = [&bmp](std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bmp[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, std::uint32_t(header + codes.size()), 4);
    put(10, std::uint32_t(header), 4);
    put(14, 40, 4);
    put(18, 6, 4);
    put(22, 4, 4);
    put(26, 1, 2);
    put(28, std::uint32_t(bits), 2);
    put(30, bits == 8 ? 1 : 2, 4);
    put(34, std::uint32_t(codes.size()), 4);
    put(46, bits == 8 ? 256 : 16, 4);
    for (std::uint32_t i = 0; i < 256; ++i)
        put(54 + i * 4, (i * 15 % 256) * 0x010101, 4);
    bmp.insert(bmp.end(), codes.begin(), codes.end());
    return bmp;
}

// A Sun raster of 8-bit grey, run-length coded (type 2): 0x80, n, v is n + 1 bytes of v;
// 0x80, 0 is 0x80 itself.
Bytes RunLengthSunRaster(std::uint32_t width, std::uint32_t height, const Bytes& codes)
{
    Bytes sun(32, 0);
    const std::uint32_t header[8] = {0x59a66a95, width, height, 8, std::uint32_t(codes.size()), 2, 0, 0};
    for (int i = 0; i < 8; ++i)
        for (int b = 0; b < 4; ++b)
            sun[std::size_t(i) * 4 + std::size_t(b)] = std::uint8_t(header[i] >> (24 - 8 * b));
    sun.insert(sun.end(), codes.begin(), codes.end());
    return sun;
}

// The decoders' rarer paths, which OpenCV does not write.
std::vector<Case> RarerPaths()
{
    Bytes greys;
    for (int i = 0; i < 35; ++i)
        greys.push_back(std::uint8_t(i * 7));
    return {
        // Absolute runs (padded to a 16-bit boundary), a run, the end of a line, a move.
        {"BMP run lengths of 8 bits, absolute runs and a move",
         RunLengthBmpOf(8, {0, 5, 1, 2, 3, 4, 5, 0, 1, 6, 0, 0, 2, 7, 0, 2, 2, 1, 2, 8, 0, 0, 0, 3, 9, 10, 11, 0,
                            0, 1})},
        {"BMP run lengths of 4 bits, absolute runs",
         RunLengthBmpOf(4, {0, 5, 0x12, 0x34, 0x50, 0, 1, 6, 0, 0, 6, 0x78, 0, 0, 0, 3, 0xAB, 0xC0, 3, 0x9A, 0, 0,
                            0, 1})},
        {"TIFF whose strip is taller than the picture", StripTiff(7, 5, 1, 64, greys)},
    };
}

// The grey rows of a picture, one value a pixel, checked as grey.
std::vector<int> GreyRows(const cv::Mat& picture)
{
    std::vector<int> values;
    for (int y = 0; y < picture.rows; ++y)
        for (int x = 0; x < picture.cols; ++x) {
            const cv::Vec3b pixel = picture.at<cv::Vec3b>(y, x);
            values.push_back(pixel[0] == pixel[1] && pixel[1] == pixel[2] ? pixel[0] : -1);
        }
    return values;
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
    for (const auto& cases : {BundledPictures(), JpegVariants(), PngVariants(), OtherFormats(), RarerPaths()}) {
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

    // libjpeg walks every segment before a strip's scan for every strip: 64 at the most.
    const Bytes jpeg = Encoded(".jpg", strip);
    int segments = 0;
    for (std::size_t at = 2; jpeg[at + 1] != 0xDA; at += 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]))
        ++segments;
    const auto commented = [&jpeg](int comments) {
        Bytes more(jpeg.begin(), jpeg.begin() + 2);
        for (int i = 0; i < comments; ++i)
            more.insert(more.end(), {0xFF, 0xFE, 0x00, 0x02});
        more.insert(more.end(), jpeg.begin() + 2, jpeg.end());
        return JpegTiff(64, 16, more);
    };
    EXPECT_TRUE(SamePixels(DecodePicture(commented(64 - segments)), expected));
    EXPECT_TRUE(DecodePicture(commented(65 - segments)).empty());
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

// A JP2 file names its colour space in a box: sYCC's luma and chroma are shown as the
// colours they stand for, not as red, green and blue.
TEST(PictureDecoders_Jpeg2000, SyccIsShownInItsColours)
{
    const cv::Mat colours = TexturedPicture({48, 32});
    cv::Mat ycrcb;
    cv::cvtColor(colours, ycrcb, cv::COLOR_BGR2YCrCb);
    std::vector<cv::Mat> planes;
    cv::split(ycrcb, planes);
    const Bytes sycc = Jp2InColourSpace({planes[0], planes[2], planes[1]}, 3);
    ASSERT_FALSE(sycc.empty());
    const cv::Mat shown = DecodePicture(sycc);
    ASSERT_EQ(shown.size(), colours.size());
    cv::Mat difference;
    cv::absdiff(shown, colours, difference);
    double most = 0;
    cv::minMaxLoc(difference.reshape(1), nullptr, &most);
    EXPECT_LE(most, 3.0);

    std::vector<cv::Mat> rgb;
    cv::split(colours, rgb);
    EXPECT_TRUE(SamePixels(DecodePicture(Jp2InColourSpace({rgb[2], rgb[1], rgb[0]}, 1)), colours));
}

// Paths OpenCV's reader takes otherwise, or not at all: a PNM sample is scaled from its
// maxval to 255, as the format means it; a Sun raster may be run-length coded.
TEST(PictureDecoders_Pixels, RarerLayoutsGiveThePixelsTheirBytesMean)
{
    Bytes deep;
    for (const int v : {0, 1, 500, 999, 1000, 250})
        deep.insert(deep.end(), {std::uint8_t(v >> 8), std::uint8_t(v)});
    const struct
    {
        const char* name;
        Bytes bytes;
        std::vector<int> grey;
    } cases[] = {
        {"PGM of maxval 100", Text("P5\n3 2\n100\n", {0, 1, 50, 99, 100, 120}), {0, 3, 128, 252, 255, 255}},
        {"PGM of maxval 1000, two bytes a sample", Text("P5\n3 2\n1000\n", deep), {0, 0, 128, 255, 255, 64}},
        {"PGM of maxval 1, plain", Text("P2\n3 1\n1\n0 1 1\n", {}), {0, 255, 255}},
        {"PGM of maxval 65534", Text("P5\n2 1\n65534\n", {0xFF, 0xFE, 0x7F, 0xFF}), {255, 128}},
        {"Sun raster, run-length coded",
         RunLengthSunRaster(6, 2, {0x80, 3, 0x40, 0x10, 0x80, 0, 0x80, 5, 0x20}),
         {0x40, 0x40, 0x40, 0x40, 0x10, 0x80, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GreyRows(DecodePicture(c.bytes)), c.grey);
    }
}
