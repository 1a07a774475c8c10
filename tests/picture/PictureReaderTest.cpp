// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureReader.h"
#include "PictureBytes.h"
#include "PictureDecoders.h"
#include "PictureGate.h"

#include "Fixtures.h"
#include "PictureVariants.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <fstream>

namespace
{

cv::Size DeclaredSizeOf(const std::string& path)
{
    return CheckPictureFile(path).size;
}

} // namespace

TEST(PictureReader_Formats, ReadsEveryFormatTheGameKnows)
{
    TempFolder folder;
    // Odd widths need padded rows in BMP; JPEG 2000 needs some size to write at all.
    const cv::Size size(71, 45);
    const cv::Mat colour = TexturedPicture(size);
    const cv::Mat grey = GreyTexturedPicture(size);
    const struct
    {
        const char* name;
        const cv::Mat& picture;
    } cases[] = {
        {"foto.bmp", colour}, {"foto.jpg", colour}, {"foto.png", colour},
        {"foto.tiff", colour}, {"foto.ppm", colour}, {"foto.pgm", grey},
        {"foto.pbm", grey},   {"foto.ras", colour}, {"foto.jp2", colour},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = WritePicture(folder, c.name, c.picture);
        EXPECT_EQ(DeclaredSizeOf(path), size);
        const cv::Mat read = ReadPicture(path);
        EXPECT_EQ(read.size(), size);
        EXPECT_EQ(read.type(), CV_8UC3);
    }
}

TEST(PictureReader_Formats, ContentDecidesNotTheName)
{
    TempFolder folder;
    const cv::Mat picture = TexturedPicture({20, 10});
    const std::string path = WritePicture(folder, "foto.png", picture);
    const std::string renamed = folder.Path("foto.jpg");
    std::filesystem::rename(path, renamed);
    EXPECT_TRUE(SamePixels(ReadPicture(renamed), picture));
}

TEST(PictureReader_Formats, AJpegIsTurnedAsItsOrientationTagSays)
{
    TempFolder folder;
    std::vector<unsigned char> jpeg;
    cv::imencode(".jpg", TexturedPicture({40, 20}), jpeg);
    // APP1 "Exif": a little-endian TIFF directory with one entry, Orientation = 6, a
    // quarter turn clockwise.
    const unsigned char exif[] = {
        0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0,   'I', 'I', 42, 0, 8, 0, 0, 0,
        1,    0,    0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0,   0, 0, 0, 0,
    };
    jpeg.insert(jpeg.begin() + 2, std::begin(exif), std::end(exif));
    const std::string path = folder.WriteBytes("girata.jpg", jpeg);
    const cv::Mat read = ReadPicture(path);
    EXPECT_EQ(read.size(), cv::Size(20, 40));
    EXPECT_TRUE(SamePixels(read, cv::imread(path, cv::IMREAD_COLOR)));
}

TEST(PictureReader_Formats, OthersThisOpenCvKnowsAreNotRead)
{
    TempFolder folder;
    for (const char* name : {"foto.webp", "foto.pam", "foto.hdr"}) {
        SCOPED_TRACE(name);
        cv::Mat picture = TexturedPicture({16, 16});
        if (std::string(name) == "foto.hdr")
            picture.convertTo(picture, CV_32FC3, 1.0 / 255);
        const std::string path = WritePicture(folder, name, picture);
        ASSERT_FALSE(cv::imread(path).empty()) << "OpenCV itself reads it";
        EXPECT_TRUE(ReadPicture(path).empty());
    }
}

TEST(PictureReader_Size, HeadersAreReadBeforeAnythingIsDecoded)
{
    TempFolder folder;
    const struct
    {
        const char* name;
        std::vector<unsigned char> bytes;
        cv::Size declared;
    } cases[] = {
        {"grande.png", PngDeclaring(30000, 30000), {30000, 30000}},
        {"enorme.png", PngDeclaring(50000, 50000), {50000, 50000}},
        {"grande.jpg", JpegDeclaring(30000, 20000), {30000, 20000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.WriteBytes(c.name, c.bytes);
        EXPECT_EQ(DeclaredSizeOf(path), c.declared);
        EXPECT_TRUE(ReadPicture(path).empty());
    }
}

TEST(PictureReader_Size, LargePhotosAreReadButNotPicturesTooLargeToShow)
{
    TempFolder folder;
    const std::string photo =
        WritePicture(folder, "foto24mp.jpg", cv::Mat(4000, 6000, CV_8UC3, cv::Scalar(10, 120, 200)));
    EXPECT_EQ(ReadPicture(photo).size(), cv::Size(6000, 4000));
    // A real picture that OpenCV would decode whole, a third of a gigabyte.
    const std::string huge = WritePicture(folder, "enorme.png", cv::Mat::zeros(10000, 10000, CV_8UC1));
    EXPECT_TRUE(ReadPicture(huge).empty());
}

// OpenJPEG gives a component sampled every other pixel at half the size of the grid that
// the gate weighs: a decoder that reads another size than the gate read is not believed,
// and the gate, which reads the sampling in the size segment, refuses it before decoding.
TEST(PictureReader_Size, APictureDecodedAtAnotherSizeThanTheGateReadIsNotShown)
{
    const Bytes halved = J2kSubsampled(64, 48);
    const PictureCheck gate = CheckPictureBytes(halved.data(), halved.size());
    ASSERT_EQ(gate.verdict, PictureVerdict::Unrecognised);
    ASSERT_EQ(DecodeJpeg2000(halved.data(), halved.size(), true).size(), cv::Size(32, 24));
    EXPECT_TRUE(DecodePicture(halved).empty());
    EXPECT_TRUE(DecodePictureReduced(halved.data(), halved.size(), {8, 8}).empty());
}

TEST(PictureReader_Failures, UnreadableFilesGiveNothing)
{
    TempFolder folder;
    for (const BadFile& bad : MakeBadFiles(folder)) {
        SCOPED_TRACE(bad.what);
        EXPECT_TRUE(ReadPicture(bad.path).empty());
    }
}

// A file is compared in pieces of 64 KB: a change in any byte, on either side of a
// piece's edge or in the last one, and a file grown, shrunk or gone, is not the same.
TEST(PictureReader_Unchanged, EveryByteOfTheFileCounts)
{
    TempFolder folder;
    const std::size_t piece = 1 << 16;
    for (const std::size_t size :
         {std::size_t(0), std::size_t(1), piece - 1, piece, piece + 1, 3 * piece + 17}) {
        std::vector<unsigned char> bytes(size);
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(i * 131 + size);
        const std::string path = folder.WriteBytes("foto.jpg", bytes);
        SCOPED_TRACE(size);
        EXPECT_TRUE(PictureFileHolds(path, bytes));
        for (const std::size_t at : {std::size_t(0), piece - 1, piece, size / 2, size - 1}) {
            if (at >= size)
                continue;
            std::vector<unsigned char> changed = bytes;
            changed[at] ^= 1;
            folder.WriteBytes("foto.jpg", changed);
            EXPECT_FALSE(PictureFileHolds(path, bytes)) << "changed at " << at;
        }
        std::vector<unsigned char> longer = bytes;
        longer.push_back(0);
        folder.WriteBytes("foto.jpg", longer);
        EXPECT_FALSE(PictureFileHolds(path, bytes)) << "grown";
        if (size > 0) {
            folder.WriteBytes("foto.jpg", std::vector<unsigned char>(bytes.begin(), bytes.end() - 1));
            EXPECT_FALSE(PictureFileHolds(path, bytes)) << "shrunk";
        }
    }
    EXPECT_FALSE(PictureFileHolds(folder.Path("nessuna.jpg"), {}));
    EXPECT_FALSE(PictureFileHolds(folder.Root().string(), {})) << "a folder";
}
