/*
 * Checks DecodePicture against cv::imdecode, whose pixels serve as the reference. Four builders
 * each return named cases holding encoded bytes: files from the data folder, JPEG and PNG layouts,
 * and other formats. The first test runs through them and wants the same pixels for each, with the
 * case's name in the trace of a failure. The second test cuts a JPEG short, so the reference
 * counts only for the upper rows, and a repeated decode stands in for it below them.
 */
#include "PictureGate.h"
#include "PictureReader.h"

#include "CraftedPictures.h"
#include "Fixtures.h"
#include "PictureVariants.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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
        // Only .txt and .wav are passed over: a file of any other extension counts as a picture,
        // and one that OpenCV can't read stops the first test at its ASSERT.
        if (extension != ".txt" && extension != ".wav" && entry.is_regular_file())
            cases.push_back({entry.path().filename().string(), FileBytes(entry.path())});
    }
    return cases;
}

std::vector<Case> JpegVariants()
{
    // Neither side is a multiple of the 16 pixels a 4:2:0 coding unit spans (61 = 3 × 16 + 13), so
    // the decoders must also crop padded units at the right and bottom.
    const cv::Mat colour = TexturedPicture({61, 37});
    const Bytes baseline = Encoded(".jpg", colour);
    std::vector<Case> cases = {
        {"JPEG 4:2:0", baseline},
        {"JPEG grey", Encoded(".jpg", GreyTexturedPicture({61, 37}))},
        {"JPEG progressive", Bytes()},
        {"JPEG optimised, with restart markers", Bytes()},
        {"JPEG CMYK", CmykJpeg(45, 29)},
    };
    // Indices 2 and 3 are the cases left with empty bytes above; a case put in before them would
    // shift these numbers.
    cv::imencode(".jpg", colour, cases[2].bytes, {cv::IMWRITE_JPEG_PROGRESSIVE, 1});
    cv::imencode(".jpg", colour, cases[3].bytes, {cv::IMWRITE_JPEG_OPTIMIZE, 1, cv::IMWRITE_JPEG_RST_INTERVAL, 2});
    // A second frame header, cut short, after the scans: the library fails, after every row.
    Bytes brokenEnd = baseline;
    brokenEnd.insert(brokenEnd.end() - 2, {0xFF, 0xC0, 0x00, 0x02});
    cases.push_back({"JPEG with a broken marker after its last row", brokenEnd});
    // Exif defines 1 to 8; 0 and 9 are the values just outside, to be treated as OpenCV treats
    // them.
    for (int orientation = 0; orientation <= 9; ++orientation)
        cases.push_back({"JPEG orientation " + std::to_string(orientation), JpegWithOrientation(baseline, orientation)});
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
    // At 43 pixels a row, the depths below 8 bits end partway through a byte: 1 bit takes 5 bytes
    // and 3 bits.
    for (const auto& l : layouts)
        cases.push_back({std::string("PNG ") + l.name, PngOf(l.layout, 43, 27)});
    return cases;
}

std::vector<Case> OtherFormats()
{
    const cv::Mat colour = TexturedPicture({71, 45});
    cv::Mat deep;
    // 257 spreads 0 to 255 over the whole 16-bit range: 255 × 257 = 65535, and a sample's high
    // byte is still its 8-bit value.
    colour.convertTo(deep, CV_16UC3, 257);
    return {
        {"BMP", Encoded(".bmp", colour)},       {"TIFF", Encoded(".tiff", colour)},
        {"TIFF 16-bit", Encoded(".tiff", deep)}, {"PPM", Encoded(".ppm", colour)},
        {"PGM", Encoded(".pgm", GreyTexturedPicture({71, 45}))},
        {"Sun raster", Encoded(".ras", colour)}, {"JPEG 2000", Encoded(".jp2", colour)},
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
        cv::imencode(".jpg", TexturedPicture({200, 125}), whole, {cv::IMWRITE_JPEG_PROGRESSIVE, int(progressive)});
        const Bytes cut(whole.begin(), whole.begin() + long(whole.size() * 8 / 10));
        const cv::Mat expected = OpenCvReads(cut);
        const cv::Mat decoded = DecodePicture(cut);
        // Also covers a cut file that OpenCV refuses: the expected size is then 0 × 0, and the
        // decoder has to give an empty picture too.
        ASSERT_EQ(decoded.size(), expected.size());
        if (expected.empty())
            continue;
        // The rows the file holds; OpenCV's reader leaves the others unwritten.
        const cv::Rect held(0, 0, 200, 40);
        EXPECT_TRUE(SamePixels(decoded(held), expected(held)));
        // Two decodes of the same bytes must agree over the whole picture, which rows left as
        // uninitialised memory could fail.
        EXPECT_TRUE(SamePixels(decoded, DecodePicture(cut))) << "the rows past the cut are the library's";
    }
}
