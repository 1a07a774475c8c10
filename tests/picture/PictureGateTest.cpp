// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureGate.h"
#include "PictureBytes.h"
#include "PictureReader.h"

#include "CraftedPictures.h"
#include "PictureVariants.h"
#include "Fixtures.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using Verdict = PictureVerdict;

// Turns a verdict into text so that a failed comparison prints a word such as Overstated, where an
// enum class would show up as a bare number or raw bytes.
std::string Name(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Readable:
        return "Readable";
    case Verdict::NotAFile:
        return "NotAFile";
    case Verdict::Unrecognised:
        return "Unrecognised";
    case Verdict::Damaged:
        return "Damaged";
    case Verdict::TooLarge:
        return "TooLarge";
    case Verdict::Overstated:
        return "Overstated";
    }
    // Reached only by a value outside the cases above. The text equals none of their names, so
    // such a verdict fails against any expected one.
    return "?";
}

// The gate on a file, after checking that it says the same of the file's bytes in memory.
PictureCheck CheckBoth(const TempFolder& folder, const Bytes& bytes)
{
    // The name carries no extension, so nothing but the content can tell the gate the format. Each
    // call in a test writes over the same file, which is why the path must not be kept from one
    // call to the next.
    const std::string path = folder.WriteBytes("foto", bytes);
    const PictureCheck onFile = CheckPictureFile(path);
    const PictureCheck inMemory = CheckPictureBytes(bytes.data(), bytes.size());
    // These checks are not fatal: after a mismatch the caller still gets the verdict on the file
    // and goes on to its own comparison.
    EXPECT_EQ(Name(onFile.verdict), Name(inMemory.verdict));
    EXPECT_EQ(onFile.size, inMemory.size);
    return onFile;
}

// The size is compared for refused pictures as well. A picture that is too large must still report
// the size its header declares, and a header given up before its size was known must report an
// empty one.
void ExpectCheck(const TempFolder& folder, const Bytes& bytes, Verdict verdict, cv::Size size)
{
    const PictureCheck check = CheckBoth(folder, bytes);
    EXPECT_EQ(Name(check.verdict), Name(verdict));
    EXPECT_EQ(check.size, size);
}

// Writes four bytes with the most significant first: 300 becomes 00 00 01 2C. They replace what is
// there, so the vector must already reach at least to at + 4.
void PutBig(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// The same with the least significant byte first: 300 becomes 2C 01 00 00.
void PutLittle(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// Small real files of each format, their headers then made to declare another size.
struct Format
{
    const char* name;
    // Builds a file that declares the given size while its pixel data stays as small as it was, so
    // sizes up to 60000 x 60000 cost no memory to test.
    Bytes (*declaring)(std::uint32_t width, std::uint32_t height);
};

Bytes BmpDeclaring(std::uint32_t width, std::uint32_t height)
{
    Bytes bmp = Encoded(".bmp", TexturedPicture({8, 8}));
    // BMP numbers are little-endian. The width follows the 14-byte file header and the 4-byte
    // length of the second header, hence 18, and the height comes right after it at 22.
    PutLittle(bmp, 18, width);
    PutLittle(bmp, 22, height);
    return bmp;
}

Bytes SunDeclaring(std::uint32_t width, std::uint32_t height)
{
    Bytes ras = Encoded(".ras", TexturedPicture({8, 8}));
    // A Sun raster header is made of big-endian words: the magic number first, then the width at 4
    // and the height at 8.
    PutBig(ras, 4, width);
    PutBig(ras, 8, height);
    return ras;
}

Bytes PgmDeclaring(std::uint32_t width, std::uint32_t height)
{
    const std::string header =
        "P5\n# fatto a mano\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    Bytes pgm(header.begin(), header.end());
    // There are 64 grey bytes whatever the header says. At 24 x 20 the picture needs 480, and the
    // size test still expects Readable: the gate does not ask for every sample to be there.
    pgm.resize(pgm.size() + 64, 0x40);
    return pgm;
}

Bytes PngSized(std::uint32_t width, std::uint32_t height)
{
    return PngDeclaring(int(width), int(height));
}

Bytes JpegSized(std::uint32_t width, std::uint32_t height)
{
    return JpegDeclaring(int(width), int(height));
}

// One tile as large as the picture.
Bytes J2kSized(std::uint32_t width, std::uint32_t height)
{
    // With a single tile the tiling adds no cost of its own, so the verdict rests on the declared
    // size. A width of 0 makes the tile's width 0 too.
    return J2kDeclaring(width, height, width, height);
}

Bytes Jp2Declaring(std::uint32_t width, std::uint32_t height)
{
    Bytes jp2 = Encoded(".jp2", TexturedPicture({32, 32}));
    // A box's contents start right after its four-letter type, so adding 4 lands on the first byte
    // of the code stream.
    const std::size_t stream = FindBytes(jp2, "jp2c", 4) + 4;
    const Bytes patched =
        PatchSiz(Bytes(jp2.begin() + long(stream), jp2.end()), width, height, width, height);
    // The patched stream goes back over the old one in place, which works only because patching
    // the size leaves its length as it was.
    std::copy(patched.begin(), patched.end(), jp2.begin() + long(stream));
    // A JP2 file states its size twice, in the code stream and in this box, and both are changed
    // so that they agree. The box gives the height before the width.
    const std::size_t header = FindBytes(jp2, "ihdr", 4) + 4;
    PutBig(jp2, header, height);
    PutBig(jp2, header + 4, width);
    return jp2;
}

// The size tests run over this whole table, so a format added here is put through every size and
// through the zero width.
const Format kFormats[] = {
    {"BMP", BmpDeclaring}, {"JPEG", JpegSized},           {"PNG", PngSized},
    {"PGM", PgmDeclaring}, {"TIFF", TiffDeclaring},       {"Sun raster", SunDeclaring},
    {"JP2", Jp2Declaring}, {"J2K code stream", J2kSized},
};

} // namespace

TEST(PictureGate_Formats, RealFilesAreReadableAtTheSizeTheyDecodeTo)
{
    TempFolder folder;
    // An odd width exercises row padding: 71 pixels of three bytes make 213, which BMP pads to
    // 216, and 71 bits of a PBM row take nine bytes.
    const cv::Size size(71, 45);
    const cv::Mat colour = TexturedPicture(size);
    const cv::Mat grey = GreyTexturedPicture(size);
    const Bytes jp2 = Encoded(".jp2", colour);
    const struct
    {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"BMP", Encoded(".bmp", colour)},        {"JPEG", Encoded(".jpg", colour)},
        {"PNG", Encoded(".png", colour)},        {"grey PNG", Encoded(".png", grey)},
        {"TIFF", Encoded(".tiff", colour)},      {"PPM", Encoded(".ppm", colour)},
        {"PGM", Encoded(".pgm", grey)},          {"PBM", Encoded(".pbm", grey)},
        {"Sun raster", Encoded(".ras", colour)}, {"JP2", jp2},
        {"J2K code stream", Codestream(jp2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCheck(folder, c.bytes, Verdict::Readable, size);
        // The decoder has to agree as well: a gate that read a wrong size would weigh another
        // picture than the one that gets decoded.
        EXPECT_EQ(DecodePicture(c.bytes).size(), size);
    }
}

// 8000 x 8000 is exactly 64000000 pixels and passes the size limit, so the verdict on it comes
// from the file being too short. 8001 x 8000 is 64008000 and fails on size. 10000 x 16 has only
// 160000 pixels and fails on its side. 60000 x 60000 would be overstated too, but TooLarge takes
// precedence.
TEST(PictureGate_Size, ASideOf10000OrOver64MegapixelsIsTooLargeInEveryFormat)
{
    TempFolder folder;
    // The files are a few hundred bytes: what they may declare is also weighed against that.
    const struct
    {
        cv::Size size;
        Verdict verdict;
    } sizes[] = {
        {{24, 20}, Verdict::Readable},      {{8000, 8000}, Verdict::Overstated},
        {{8001, 8000}, Verdict::TooLarge},  {{9999, 9999}, Verdict::TooLarge},
        {{10000, 16}, Verdict::TooLarge},   {{16, 10000}, Verdict::TooLarge},
        {{9999, 10000}, Verdict::TooLarge}, {{60000, 60000}, Verdict::TooLarge},
    };
    for (const Format& format : kFormats) {
        for (const auto& s : sizes) {
            SCOPED_TRACE(std::string(format.name) + " " + std::to_string(s.size.width) + " x " +
                         std::to_string(s.size.height));
            ExpectCheck(folder, format.declaring(std::uint32_t(s.size.width), std::uint32_t(s.size.height)),
                        s.verdict, s.size);
        }
    }
}

TEST(PictureGate_Size, ASideOfNothingIsDamage)
{
    TempFolder folder;
    for (const Format& format : kFormats) {
        SCOPED_TRACE(format.name);
        // Only the width is zero. The size reported with the verdict is left open here, so just
        // the verdict is compared.
        EXPECT_EQ(Name(CheckBoth(folder, format.declaring(0, 16)).verdict), Name(Verdict::Damaged));
    }
}

TEST(PictureGate_Tiff, TheSizeIsTheOneLibtiffDecodes)
{
    TempFolder folder;
    // ImageWidth twice: the decoder takes the first.
    const Bytes narrowFirst = TiffWidthTwice(8, 12000, 2);
    ExpectCheck(folder, narrowFirst, Verdict::Readable, {8, 2});
    EXPECT_EQ(DecodePicture(narrowFirst).size(), cv::Size(8, 2));
    // The same two widths in the other order. Had the gate taken the last one, or the smaller,
    // this file would pass as 8 x 2 while the decoder set out to read 12000.
    ExpectCheck(folder, TiffWidthTwice(12000, 8, 2), Verdict::TooLarge, {12000, 2});
}

TEST(PictureGate_Tiff, TilesAndStripsFarBeyondThePictureAreTooLarge)
{
    TempFolder folder;
    // PackBits: libtiff cuts one uncompressed strip into smaller ones by itself.
    const auto strips = [](std::uint32_t width, std::uint32_t height, std::uint32_t rows) {
        // The last argument is the strip's data, one byte for each pixel of the picture, so the
        // cases differ only in the rows a strip claims.
        return StripTiff(width, height, 32773, rows, Bytes(width * height, 0));
    };
    // One strip's data, 512 bytes. Four strips of their own add up to 2048 bytes that the file
    // really holds. Four that share this one still ask for 2048 with 512 stored, and a thousand
    // ask for 512000.
    const Bytes row(64 * 8, 0x80);
    // The largest 32-bit number of rows is TIFF's default and means a single strip, so it must
    // pass although it is far above the 16 million refused below. At width 5 those 16777216 rows
    // would make 83886080 pixels for a picture of 15, while 8 rows instead of 3 are tolerated.
    const struct
    {
        const char* name;
        Bytes bytes;
        Verdict verdict;
    } cases[] = {
        {"1 x 1, tiles of 16384 x 16368", TiffWithHugeTiles(), Verdict::TooLarge},
        {"one strip of the picture's rows", strips(5, 3, 3), Verdict::Readable},
        {"rows per strip unset (the largest value)", strips(5, 3, 0xFFFFFFFF), Verdict::Readable},
        {"a strip a little past the picture", strips(5, 3, 8), Verdict::Readable},
        {"a strip of 16 million rows", strips(5, 3, 1u << 24), Verdict::TooLarge},
        // The strips' bytes in all are the file's at the most: each is read once.
        {"four strips of their own", TiffOfStrips(64, 8, 1, {row, row, row, row}, 4), Verdict::Readable},
        {"four strips, the last three the first one's bytes", TiffOfStrips(64, 8, 1, {row}, 4),
         Verdict::Overstated},
        {"1000 strips, all the first one's bytes", TiffOfStrips(64, 8, 1, {row}, 1000), Verdict::Overstated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Name(CheckBoth(folder, c.bytes).verdict), Name(c.verdict));
    }
}

namespace
{
// A coding style segment asking for `layers` quality layers.
Bytes InLayers(Bytes cod, std::uint16_t layers)
{
    // The segment starts at its marker: two bytes of marker, two of length, the style and the
    // progression order come first, then the layer count, big-endian. 1000 is stored as 03 E8.
    cod[6] = std::uint8_t(layers >> 8);
    cod[7] = std::uint8_t(layers);
    return cod;
}

// A JP2 file whose colour box names another enumerated colour space.
Bytes NamingColourSpace(Bytes jp2, std::uint32_t named)
{
    // After the four-letter type come one byte each for method, precedence and approximation, so
    // the colour space number starts at 7. That holds only for a box using the enumerated method;
    // with a colour profile those bytes would be the profile's.
    const std::size_t colr = FindBytes(jp2, "colr", 4);
    for (int i = 0; i < 4; ++i)
        jp2[colr + 7 + std::size_t(i)] = std::uint8_t(named >> (24 - 8 * i));
    return jp2;
}
} // namespace

// The number of tiles decides, rounded up on each side: 300 in tiles of 19 gives 16 x 16 = 256
// tiles, in tiles of 9 it gives 34 x 34 = 1156. At 8000 x 8000 in tiles of 40 there are 40000, and
// the verdict is TooLarge where the same size in a single tile is Overstated.
TEST(PictureGate_Jpeg2000, TilingsThatOpenJpegSetsUpForSecondsAreTooLarge)
{
    TempFolder folder;
    const Bytes jp2 = Encoded(".jp2", TexturedPicture({32, 32}));
    // Enough bytes to hold 4000 x 4000 honestly.
    const Bytes photo = Codestream(Encoded(".jp2", TexturedPicture({256, 256})));
    const Bytes greyPhoto = Codestream(Encoded(".jp2", GreyTexturedPicture({256, 256})));
    const cv::Mat grey = GreyTexturedPicture({32, 32});
    // Code block and precinct sizes are passed as powers of two: 2 stands for 4 x 4, 5 for 32 x
    // 32, 7 for 128 x 128. At 4000 x 4000, blocks of 4 x 4 make a million for each component,
    // blocks of 32 x 32 only 125 x 125 = 15625.
    const struct
    {
        const char* name;
        Bytes bytes;
        // At full resolution 128 x 128 precincts make 32 x 32 = 1024 for each component, so 200
        // layers ask for 204800 packet headers and 1000 layers for 1024000. In the colour pair,
        // 5473 x 5474 is 29959202 pixels, just under the limit, and 5474 x 5474 is 29964676, just
        // over. The padding keeps a short file from being the reason for the verdict.
        Verdict verdict;
    } cases[] = {
        {"300 x 300 in 19 x 19 tiles", J2kDeclaring(300, 300, 19, 19), Verdict::Readable},
        {"300 x 300 in 9 x 9 tiles", J2kDeclaring(300, 300, 9, 9), Verdict::TooLarge},
        {"8000 x 8000 in 40 x 40 tiles", J2kDeclaring(8000, 8000, 40, 40), Verdict::TooLarge},
        {"8000 x 8000 in 1 x 1 tiles", J2kDeclaring(8000, 8000, 1, 1), Verdict::TooLarge},
        {"tiles of no size", J2kDeclaring(32, 32, 0, 32), Verdict::Damaged},
        {"4000 x 4000 in 4 x 4 code blocks", PatchCodeBlocks(PatchSiz(photo, 4000, 4000, 4000, 4000), 2),
         Verdict::TooLarge},
        {"4000 x 4000 in 32 x 32 code blocks", PatchCodeBlocks(PatchSiz(photo, 4000, 4000, 4000, 4000), 5),
         Verdict::Readable},
        // A tile part's coding style overrides the main header's for its tile.
        {"4000 x 4000, its tile part asking for 4 x 4 code blocks",
         J2kWithTilePartSegment(PatchSiz(photo, 4000, 4000, 4000, 4000), CodingStyle(2, 0)),
         Verdict::TooLarge},
        {"4000 x 4000, its tile part asking for 2 x 2 precincts",
         J2kWithTilePartSegment(PatchSiz(photo, 4000, 4000, 4000, 4000), CodingStyle(6, 1)),
         Verdict::TooLarge},
        {"4000 x 4000, its tile part asking for 128 x 128 precincts",
         J2kWithTilePartSegment(PatchSiz(photo, 4000, 4000, 4000, 4000), CodingStyle(6, 7)),
         Verdict::Readable},
        // A packet header is read for every precinct of every quality layer.
        {"4000 x 4000, 128 x 128 precincts in 200 layers",
         J2kWithTilePartSegment(PatchSiz(photo, 4000, 4000, 4000, 4000), InLayers(CodingStyle(6, 7), 200)),
         Verdict::Readable},
        {"4000 x 4000, 128 x 128 precincts in 1000 layers",
         J2kWithTilePartSegment(PatchSiz(photo, 4000, 4000, 4000, 4000), InLayers(CodingStyle(6, 7), 1000)),
         Verdict::TooLarge},
        {"JP2 cut before its code stream", Bytes(jp2.begin(), jp2.begin() + long(FindBytes(jp2, "jp2c", 4))),
         Verdict::Damaged},
        // OpenJPEG holds four bytes a sample: a colour picture costs fifteen bytes a pixel,
        // within 300 MB beyond four and a half up to 29959314 pixels.
        {"colour, 5473 x 5474", J2kPadded(PatchSiz(photo, 5473, 5474, 5473, 5474), 60000), Verdict::Readable},
        {"colour, 5474 x 5474", J2kPadded(PatchSiz(photo, 5474, 5474, 5474, 5474), 60000), Verdict::TooLarge},
        {"grey, 8000 x 8000", J2kPadded(PatchSiz(greyPhoto, 8000, 8000, 8000, 8000), 130000),
         Verdict::Readable},
        // Variants the decoder does not show, known from the headers before decoding.
        {"grey sampled every other pixel", J2kSubsampled(64, 48), Verdict::Unrecognised},
        {"CMYK", NamingColourSpace(Jp2InColourSpace({grey, grey, grey}, 1), 12), Verdict::Unrecognised},
        {"CIELab", NamingColourSpace(Jp2InColourSpace({grey, grey, grey}, 1), 14), Verdict::Unrecognised},
        {"e-sYCC", NamingColourSpace(Jp2InColourSpace({grey, grey, grey}, 1), 24), Verdict::Unrecognised},
        {"sYCC", Jp2InColourSpace({grey, grey, grey}, 3), Verdict::Readable},
        {"sRGB", Jp2InColourSpace({grey, grey, grey}, 1), Verdict::Readable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Name(CheckBoth(folder, c.bytes).verdict), Name(c.verdict));
    }
}

TEST(PictureGate_Pnm, NumbersAndCommentsAreReadAsTheDecoderReadsThem)
{
    TempFolder folder;
    const auto pgm = [](const std::string& header) {
        Bytes bytes(header.begin(), header.end());
        // The filler byte is neither a digit nor white space, so it cannot lengthen a number of
        // the header.
        bytes.resize(bytes.size() + 64, 0x40);
        return bytes;
    };
    // A comment sign starts a comment only where a number is awaited, as after "7 ". In
    // "777#777772" it is the byte that ends 777. Taken as a comment it would hide the rest of the
    // line and make the height 78, a harmless size, while the decoder went for 777772. A letter is
    // likewise used up after a number, but is damage where one should begin.
    const struct
    {
        const char* name;
        Bytes bytes;
        Verdict verdict;
        cv::Size size;
    } cases[] = {
        {"comments between the numbers", pgm("P5\n# a\n# b\n7 # c\n5\n255\n"), Verdict::Readable, {7, 5}},
        // The byte right after a number ends it and is used up: "777772" is the height.
        {"a comment sign right after a number",
         pgm("P2\n777#777772\n78 255\n"),
         Verdict::TooLarge,
         {777, 777772}},
        {"a letter right after a number", pgm("P5\n7x5\n255\n"), Verdict::Readable, {7, 5}},
        {"a letter before a number", pgm("P5\nx7 5\n255\n"), Verdict::Damaged, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCheck(folder, c.bytes, c.verdict, c.size);
    }
}

TEST(PictureGate_Bounds, HeadersThatWouldBeSlowToReadAreRefusedAndRealOnesPass)
{
    TempFolder folder;
    // The length is given because the literal has a zero byte inside, which parts a PNG text's
    // keyword from its content. Without it the string would stop at "Autore".
    const std::string text("Autore\0Io", 9);
    // Most excesses stand beside a modest case that must pass, so a bound drawn too tight fails as
    // well. The 20 MB of fill and the 5 million comments of four bytes each also exceed what a
    // small picture's file may weigh, yet the verdict is Damaged: the header's own bound comes
    // first. 65535 is the most entries a TIFF directory's 16-bit count can hold.
    const struct
    {
        const char* name;
        Bytes bytes;
        Verdict verdict;
    } cases[] = {
        {"JPEG, 64 fill bytes", JpegWithFill(64), Verdict::Readable},
        {"JPEG, 1 MB of fill bytes", JpegWithFill(1 << 20), Verdict::Damaged},
        {"JPEG, 20 MB of fill bytes", JpegWithFill(20 << 20), Verdict::Damaged},
        {"JPEG, 1000 empty comments", JpegWithEmptyComments(1000), Verdict::Readable},
        {"JPEG, 5 million empty comments", JpegWithEmptyComments(5000000), Verdict::Damaged},
        {"JP2, 1 kB of boxes", Jp2WithBoxes(1024), Verdict::Readable},
        {"JP2, 1 MB of boxes", Jp2WithBoxes(1 << 20), Verdict::Readable},
        {"PNG, text before the image data", PngWithText(false, text, 9), Verdict::Readable},
        {"PNG, text after the image data", PngWithText(true, text, 9), Verdict::Readable},
        {"PNG, text declaring 2 GB before the image data", PngWithText(false, "x", 0x7FFFFFF0),
         Verdict::Damaged},
        {"PNG, text declaring 2 GB after the image data", PngWithText(true, "x", 0x7FFFFFF0),
         Verdict::Damaged},
        {"TIFF, 100 entries", TiffWithEntries(100), Verdict::Readable},
        {"TIFF, 65535 entries", TiffWithEntries(65535), Verdict::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Name(CheckBoth(folder, c.bytes).verdict), Name(c.verdict));
    }
}

TEST(PictureGate_Files, WhatIsNotARegularFileIsNeverOpened)
{
    TempFolder folder;
    std::filesystem::create_directories(folder.Path("cartella.jpg"));
    // Opening a pipe for reading waits for a writer, and none ever comes: a gate that opened it
    // would hang here. The assertion matters because without the pipe the name would just be
    // missing, and its case would pass for the wrong reason.
    ASSERT_EQ(::mkfifo(folder.Path("tubo.jpg").c_str(), 0600), 0);
    for (const char* name : {"manca.jpg", "cartella.jpg", "tubo.jpg"}) {
        SCOPED_TRACE(name);
        // CheckBoth does not fit here, since there are no bytes to check in memory.
        EXPECT_EQ(Name(CheckPictureFile(folder.Path(name)).verdict), Name(Verdict::NotAFile));
    }
}

TEST(PictureGate_Files, OtherContentIsUnrecognisedAndBrokenHeadersDamaged)
{
    TempFolder folder;
    const Bytes jpeg = Encoded(".jpg", TexturedPicture({64, 48}));
    const Bytes png = Encoded(".png", TexturedPicture({64, 48}));
    const Bytes tiff = Encoded(".tiff", TexturedPicture({64, 48}));
    const std::string text = "Questa non e' una foto.\r\n";
    Bytes bigTiff = tiff;
    // The version number follows the two byte-order letters: 42 for TIFF, 43 for BigTIFF. Changing
    // its low byte works because the encoded file is little-endian.
    bigTiff[2] = 43;
    // The signature draws the line between the two verdicts: three bytes of a JPEG are enough to
    // be recognised, and from then on anything lacking is damage. An empty vector may hand over a
    // null pointer with size 0. Twenty bytes of PNG are the signature, the chunk's length and
    // type, and the width, so the height is gone. The last PGM has its height's digit but no byte
    // after it to end the number.
    const struct
    {
        const char* name;
        Bytes bytes;
        Verdict verdict;
    } cases[] = {
        {"empty", {}, Verdict::Unrecognised},
        {"text", Bytes(text.begin(), text.end()), Verdict::Unrecognised},
        {"WebP", Encoded(".webp", TexturedPicture({16, 16})), Verdict::Unrecognised},
        {"PAM", Encoded(".pam", TexturedPicture({16, 16})), Verdict::Unrecognised},
        {"BigTIFF", bigTiff, Verdict::Unrecognised},
        {"JPEG signature alone", {0xFF, 0xD8, 0xFF}, Verdict::Damaged},
        {"JPEG cut before its frame", Bytes(jpeg.begin(), jpeg.begin() + 100), Verdict::Damaged},
        {"PNG cut inside IHDR", Bytes(png.begin(), png.begin() + 20), Verdict::Damaged},
        {"TIFF cut inside its directory", Bytes(tiff.begin(), tiff.begin() + 9), Verdict::Damaged},
        {"PGM without a height", {'P', '5', '\n', '8', ' '}, Verdict::Damaged},
        {"PGM ending in its height", {'P', '5', '\n', '8', ' ', '8'}, Verdict::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Name(CheckBoth(folder, c.bytes).verdict), Name(c.verdict));
    }
}

// A file is at most eight bytes a pixel of its picture and 16 MB beside: a small picture
// behind hundreds of megabytes would be held whole by every reader of it.
TEST(PictureGate_Size, AFileFarLargerThanItsPictureIsTooLarge)
{
    TempFolder folder;
    const Bytes jpeg = Encoded(".jpg", TexturedPicture({32, 32}));
    const std::size_t most = 32 * 32 * 8 + 16 * 1024 * 1024; // 16785408
    Bytes padded = jpeg;
    // The zeros go after the end of the JPEG, so the picture itself stays whole and only the
    // file's weight changes: 8192 bytes for its pixels and 16777216 beside.
    padded.resize(most, 0);
    EXPECT_EQ(Name(CheckBoth(folder, padded).verdict), Name(Verdict::Readable));
    std::vector<unsigned char> read;
    EXPECT_TRUE(ReadPictureFile(folder.WriteBytes("al-limite.jpg", padded), read));
    // One byte past the limit is enough to turn the verdict.
    padded.push_back(0);
    const PictureCheck over = CheckBoth(folder, padded);
    EXPECT_EQ(Name(over.verdict), Name(Verdict::TooLarge));
    // Unlike a picture whose own size is too large, this one comes back without a size.
    EXPECT_TRUE(over.size.empty());
    // Nor is it read at all: every reader would hold it whole.
    EXPECT_FALSE(ReadPictureFile(folder.WriteBytes("oltre.jpg", padded), read));
    // The vector was filled by the successful read above, so finding it empty shows that a refused
    // read leaves no earlier bytes behind.
    EXPECT_TRUE(read.empty());
}
