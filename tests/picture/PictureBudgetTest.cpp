// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureGate.h"
#include "PictureReader.h"

#include "CraftedPictures.h"
#include "Fixtures.h"
#include "PictureVariants.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace
{

using Verdict = PictureVerdict;

const char* Name(Verdict verdict)
{
    static const char* const kNames[] = {"Readable", "NotAFile", "Unrecognised",
                                         "Damaged",  "TooLarge", "Overstated"};
    return kNames[int(verdict)];
}

constexpr std::size_t kMB = 1024 * 1024;

} // namespace

// Small files made to cost the decoders seconds and gigabytes, and honest files of the same
// kinds: each is refused before decoding, stopped by the decoder's own limits, or loads as
// OpenCV's reader would load it. What each costs is measured in bench/PictureGateBench.cpp.
TEST(PictureBudget_Crafted, EachIsRefusedStoppedOrLoadedWhole)
{
    enum class Outcome
    {
        Refused,
        Stopped,
        Loaded
    };
    const struct
    {
        const char* name;
        Bytes bytes;
        Verdict verdict;
        Outcome outcome;
    } cases[] = {
        {"small JPEG declaring 8000 x 8000", JpegDeclaring(8000, 8000), Verdict::Overstated,
         Outcome::Refused},
        {"JPEG declaring 9999 x 9999", JpegDeclaring(9999, 9999), Verdict::TooLarge, Outcome::Refused},
        {"progressive JPEG with 500 scans", JpegWithScans(400, 300, 500), Verdict::Readable,
         Outcome::Stopped},
        // libjpeg's ten scans walk the brightness blocks six times; each scan more walks them again.
        {"progressive JPEG with 30 scans", JpegWithScans(400, 300, 30), Verdict::Readable, Outcome::Stopped},
        {"progressive JPEG with 18 scans", JpegWithScans(400, 300, 18), Verdict::Readable, Outcome::Loaded},
        // Arithmetic coding decodes every block of an empty scan, where Huffman's codes a
        // run of thousands at once: each of its walks counts twice.
        {"arithmetic progressive JPEG with 18 scans", JpegWithScans(400, 300, 18, true), Verdict::Readable,
         Outcome::Stopped},
        // 108 scans walk each block under 16 times: the count of scans stops them.
        {"progressive JPEG with 108 scans, most of one chroma component", JpegWithChromaScans(384, 320, 108),
         Verdict::Readable, Outcome::Stopped},
        {"progressive JPEG with 90 scans, most of one chroma component", JpegWithChromaScans(384, 320, 90),
         Verdict::Readable, Outcome::Loaded},
        {"arithmetic progressive JPEG with 10 scans", JpegWithScans(400, 300, 10, true), Verdict::Readable,
         Outcome::Loaded},
        {"small PNG declaring 8000 x 8000", PngDeclaring(8000, 8000), Verdict::Overstated, Outcome::Refused},
        {"PNG with 20 text chunks of 4 MB before its image data", PngWithCompressedText(20, 4 * kMB, false),
         Verdict::Readable, Outcome::Loaded},
        {"PNG with 20 text chunks of 4 MB after its image data", PngWithCompressedText(20, 4 * kMB, true),
         Verdict::Readable, Outcome::Loaded},
        {"run-length BMP 8000 x 8000 that ends after a row", RunLengthBmp(8000, 8000, true),
         Verdict::Overstated, Outcome::Refused},
        {"run-length BMP 700 x 300", RunLengthBmp(700, 300, false), Verdict::Readable, Outcome::Loaded},
        {"deflate TIFF 8000 x 8000 in 16 bytes of strip", StripTiff(8000, 8000, 8, 8000, Bytes(16, 0x78)),
         Verdict::Overstated, Outcome::Refused},
        {"deflate TIFF 1500 x 1000 in one strip", DeflateTiff(1500, 1000), Verdict::Readable,
         Outcome::Loaded},
        {"deflate TIFF 6000 x 4000 in one strip", DeflateTiff(6000, 4000), Verdict::TooLarge,
         Outcome::Refused},
        {"JPEG 2000 code stream declaring 8000 x 8000 in one tile", J2kDeclaring(8000, 8000, 8000, 8000),
         Verdict::Overstated, Outcome::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(Name(CheckPictureBytes(c.bytes.data(), c.bytes.size()).verdict), Name(c.verdict));
        const cv::Mat decoded = DecodePicture(c.bytes);
        if (c.outcome == Outcome::Loaded) {
            EXPECT_TRUE(SamePixels(decoded, cv::imdecode(c.bytes, cv::IMREAD_COLOR)));
        } else {
            EXPECT_TRUE(decoded.empty());
        }
        if (c.outcome == Outcome::Stopped) {
            EXPECT_FALSE(cv::imdecode(c.bytes, cv::IMREAD_COLOR).empty())
                << "OpenCV's reader would decode it all";
        }
    }
}

// The budget's floor on a file's bytes is the format's best case: a picture of one flat
// colour, as tightly as its encoder packs it, still loads at any size within 64 megapixels.
TEST(PictureBudget_Honest, FlatPicturesTightlyEncodedLoad)
{
    const cv::Mat flat(2000, 3000, CV_8UC3, cv::Scalar(30, 140, 220));
    cv::Mat white(2000, 3000, CV_8UC1, cv::Scalar(255));
    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"JPEG", Encoded(".jpg", flat)},          {"PNG", Encoded(".png", flat)},
        {"1-bit PNG", PngOf({0, 1}, 3000, 2000)}, {"grey PNG", Encoded(".png", white)},
        {"TIFF", Encoded(".tiff", flat)},         {"PBM", Encoded(".pbm", white)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(Name(CheckPictureBytes(c.bytes.data(), c.bytes.size()).verdict),
                     Name(Verdict::Readable));
        EXPECT_EQ(DecodePicture(c.bytes).size(), flat.size());
    }
}

namespace
{

Bytes SunRasterDeclaring(std::uint32_t side)
{
    // 1 bit a pixel, run-length coded, no colour map; a few runs of data.
    Bytes ras(32, 0);
    const std::uint32_t fields[] = {0x59A66A95, side, side, 1, 64, 2, 0, 0};
    for (std::size_t i = 0; i < 8; ++i)
        for (int b = 0; b < 4; ++b)
            ras[i * 4 + std::size_t(b)] = static_cast<unsigned char>(fields[i] >> (24 - 8 * b));
    for (int run = 0; run < 21; ++run)
        ras.insert(ras.end(), {0x80, 0xFF, 0x00});
    return ras;
}

Bytes PnmDeclaring(std::uint32_t side)
{
    const std::string header = "P4\n" + std::to_string(side) + " " + std::to_string(side) + "\n";
    Bytes pbm(header.begin(), header.end());
    pbm.resize(pbm.size() + 64, 0x55);
    return pbm;
}

} // namespace

// Each format's floor is its best case, in pixels a byte of the file: a file of half the
// bytes that the tightest coding of its declared picture takes is overstated, one of twice
// as many is not. A floor weakened even eightfold lets the first through.
TEST(PictureBudget_Floor, EachFormatsFloorIsItsBestCase)
{
    const struct
    {
        const char* name;
        std::function<Bytes(std::uint32_t)> make;
        double pixelsPerByte;
    } formats[] = {
        // A bit for each 8 × 8 block; colour at 4:2:0 has six blocks for 16 × 16 pixels.
        {"JPEG", [](std::uint32_t side) { return JpegDeclaring(int(side), int(side)); }, 8 * 256 / 6.0},
        // Deflate's 1032 bytes a byte, of three bytes a pixel.
        {"PNG", [](std::uint32_t side) { return PngDeclaring(int(side), int(side)); }, 1032 / 3.0},
        // Four times deflate's best, of a byte a pixel.
        {"TIFF", [](std::uint32_t side) { return TiffDeclaring(side, side); }, 4 * 1032.0},
        {"JPEG 2000", [](std::uint32_t side) { return J2kDeclaring(side, side, side, side); }, 512.0},
        // 255 pixels in two bytes.
        {"run-length BMP",
         [](std::uint32_t side) { return RunLengthBmp(std::int32_t(side), std::int32_t(side), true); },
         255 / 2.0},
        // A bit a pixel.
        {"PBM", PnmDeclaring, 8.0},
        // 256 bytes of eight pixels each in three bytes.
        {"Sun raster", SunRasterDeclaring, 256 * 8 / 3.0},
    };
    for (const auto& format : formats) {
        for (const double share : {2.0, 0.5}) {
            SCOPED_TRACE(std::string(format.name) + (share > 1 ? ", twice the pixels" : ", half the pixels"));
            // The size of some files grows with the picture's: settled in a few rounds.
            std::uint32_t side = 16;
            Bytes bytes;
            for (int round = 0; round < 4; ++round) {
                bytes = format.make(side);
                side = std::uint32_t(std::sqrt(share * format.pixelsPerByte * double(bytes.size())));
            }
            bytes = format.make(side);
            const double pixels = double(side) * side;
            ASSERT_EQ(pixels > format.pixelsPerByte * double(bytes.size()), share > 1);
            EXPECT_STREQ(Name(CheckPictureBytes(bytes.data(), bytes.size()).verdict),
                         Name(share > 1 ? Verdict::Overstated : Verdict::Readable));
        }
    }
}
