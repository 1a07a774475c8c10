// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureReader.h"
#include "PictureBytes.h"
#include "PictureDecoders.h"
#include "PictureGate.h"
#include "PictureLimits.h"

#include "Fixtures.h"
#include "PictureVariants.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <png.h>

#include <cstdint>
#include <cstring>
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
        {"foto.bmp", colour},  {"foto.jpg", colour}, {"foto.png", colour},
        {"foto.tiff", colour}, {"foto.ppm", colour}, {"foto.pgm", grey},
        {"foto.pbm", grey},    {"foto.ras", colour}, {"foto.jp2", colour},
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
        0xFF, 0xE1, 0,    34,   'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,
        1,    0,    0x12, 0x01, 3,   0,   1,   0,   0, 0, 6,   0,   0,  0, 0, 0, 0, 0,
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

namespace
{

// A cut-out: opaque green on the right, a half-transparent red band, the rest transparent
// over black, which a reader without the alpha would show.
cv::Mat CutOut(cv::Size size)
{
    cv::Mat picture(size, CV_8UC4, cv::Scalar(0, 0, 0, 0));
    picture(cv::Rect(size.width / 2, 0, size.width - size.width / 2, size.height)) =
        cv::Scalar(30, 160, 60, 255);
    picture(cv::Rect(2, 0, 2, size.height)) = cv::Scalar(0, 0, 255, 128);
    return picture;
}

void PutLittle(Bytes& bytes, std::size_t at, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes[at + std::size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// A 32-bit BMP with a version-4 header whose bit fields name an alpha mask, rows from the
// bottom up: what OpenCV's encoder never writes.
Bytes BmpWithAlpha(const cv::Mat& bgra)
{
    constexpr std::size_t kStart = 14 + 108;
    Bytes bmp(kStart + bgra.total() * 4, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    PutLittle(bmp, 2, std::uint32_t(bmp.size()), 4);
    PutLittle(bmp, 10, std::uint32_t(kStart), 4);
    PutLittle(bmp, 14, 108, 4);
    PutLittle(bmp, 18, std::uint32_t(bgra.cols), 4);
    PutLittle(bmp, 22, std::uint32_t(bgra.rows), 4);
    PutLittle(bmp, 26, 1, 2);
    PutLittle(bmp, 28, 32, 2);
    PutLittle(bmp, 30, 3, 4); // bit fields
    PutLittle(bmp, 54, 0x00FF0000, 4);
    PutLittle(bmp, 58, 0x0000FF00, 4);
    PutLittle(bmp, 62, 0x000000FF, 4);
    PutLittle(bmp, 66, 0xFF000000, 4);
    for (int y = 0; y < bgra.rows; ++y)
        std::memcpy(&bmp[kStart + std::size_t(bgra.rows - 1 - y) * bgra.cols * 4], bgra.ptr(y),
                    bgra.cols * 4u);
    return bmp;
}

} // namespace

// Where the format stores an alpha, it is kept when asked for, straight as a PNG stores it,
// and dropped otherwise; a format without one gives its colours alone.
TEST(PictureReader_Alpha, IsKeptWhereTheFormatStoresIt)
{
    const cv::Mat cutOut = CutOut({16, 6});
    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"PNG", Encoded(".png", cutOut)},
        {"TIFF", Encoded(".tiff", cutOut)},
        {"BMP with an alpha mask", BmpWithAlpha(cutOut)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const cv::Mat read = DecodePictureWithAlpha(c.bytes.data(), c.bytes.size());
        ASSERT_EQ(read.type(), CV_8UC4);
        ASSERT_EQ(read.size(), cutOut.size());
        EXPECT_EQ(read.at<cv::Vec4b>(3, 12), cv::Vec4b(30, 160, 60, 255));
        EXPECT_EQ(read.at<cv::Vec4b>(3, 0)[3], 0);
        const cv::Vec4b band = read.at<cv::Vec4b>(3, 2);
        EXPECT_EQ(band[3], 128);
        EXPECT_NEAR(band[2], 255, 1);
        EXPECT_EQ(DecodePicture(c.bytes).type(), CV_8UC3);
    }
    const Bytes opaque = Encoded(".png", TexturedPicture({16, 6}));
    EXPECT_EQ(DecodePictureWithAlpha(opaque.data(), opaque.size()).type(), CV_8UC3);
}

// A transparent colour in a palette or a grey picture is an alpha as much as a channel is:
// kept as OpenCV's own reader keeps it.
TEST(PictureReader_Alpha, APngsTransparentColourIsAnAlphaToo)
{
    const struct
    {
        const char* name;
        PngLayout layout;
    } cases[] = {
        {"palette with transparency", {PNG_COLOR_TYPE_PALETTE, 8, false, true}},
        {"grey and alpha", {PNG_COLOR_TYPE_GRAY_ALPHA, 8}},
        {"colour and alpha, interlaced", {PNG_COLOR_TYPE_RGB_ALPHA, 8, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes png = PngOf(c.layout, 24, 10);
        const cv::Mat expected = cv::imdecode(png, cv::IMREAD_UNCHANGED);
        ASSERT_EQ(expected.type(), CV_8UC4);
        const cv::Mat read = DecodePictureWithAlpha(png.data(), png.size());
        ASSERT_EQ(read.type(), CV_8UC4);
        EXPECT_EQ(cv::norm(read, expected, cv::NORM_INF), 0);
    }
}

// Through the gate first: what it refuses, or what another reader of OpenCV's would read,
// is not decoded for its alpha either.
TEST(PictureReader_Alpha, NothingTheGateRefusesIsDecoded)
{
    const cv::Mat wide = CutOut({10000, 4});
    const Bytes tooLarge = Encoded(".png", wide);
    ASSERT_FALSE(cv::imdecode(tooLarge, cv::IMREAD_UNCHANGED).empty()) << "OpenCV itself reads it";
    EXPECT_TRUE(DecodePictureWithAlpha(tooLarge.data(), tooLarge.size()).empty());
    const Bytes overstated = PngDeclaring(8000, 8000);
    EXPECT_TRUE(DecodePictureWithAlpha(overstated.data(), overstated.size()).empty());
    if (cv::haveImageWriter(".webp")) {
        const Bytes webp = Encoded(".webp", CutOut({16, 6}));
        ASSERT_EQ(cv::imdecode(webp, cv::IMREAD_UNCHANGED).type(), CV_8UC4) << "OpenCV itself reads it";
        EXPECT_TRUE(DecodePictureWithAlpha(webp.data(), webp.size()).empty());
    }
}

// A picture too large for the game is read by the same decoders within larger bounds, at
// exactly the size its header gives, and at the bounds' edges refused: a side as long as
// the bounds' side, or a pixel more than they hold.
TEST(PictureReader_Bounds, APictureTooLargeForTheGameIsReadWithinLargerBounds)
{
    const cv::Mat panorama = TexturedPicture({10400, 6});
    const PictureBounds wider{10401, 10400 * 6};
    const PictureBounds shorterSide{10400, 10400 * 6};
    const PictureBounds fewerPixels{20000, 10400 * 6 - 1};
    const struct
    {
        const char* extension;
        bool lossless;
    } cases[] = {
        {".png", true}, {".bmp", true}, {".ppm", true}, {".tiff", true}, {".ras", true}, {".jpg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        const Bytes bytes = Encoded(c.extension, panorama);
        ASSERT_EQ(CheckPictureBytes(bytes.data(), bytes.size()).verdict, PictureVerdict::TooLarge);
        EXPECT_TRUE(DecodePicture(bytes).empty());
        const cv::Mat read = DecodePictureWithin(bytes.data(), bytes.size(), wider);
        ASSERT_EQ(read.size(), panorama.size());
        if (c.lossless)
            EXPECT_EQ(cv::norm(read, panorama, cv::NORM_INF), 0);
        EXPECT_TRUE(DecodePictureWithin(bytes.data(), bytes.size(), shorterSide).empty());
        EXPECT_TRUE(DecodePictureWithin(bytes.data(), bytes.size(), fewerPixels).empty());
    }
    // Within larger bounds the budget a pixel is the game's.
    const Bytes overstated = PngDeclaring(12000, 8000);
    EXPECT_TRUE(DecodePictureWithin(overstated.data(), overstated.size(), {20000, 200'000'000}).empty());
}
