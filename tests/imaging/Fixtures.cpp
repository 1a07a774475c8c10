// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fixtures.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;

namespace
{

// Overwrites bytes in place and never grows the vector, so the field must already lie inside it.
// Two bytes of 30000 (0x7530) become 0x75, 0x30; bits above the field's size are dropped.
void PutBigEndian(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value,
                  int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + std::size_t(i)] = static_cast<unsigned char>(value >> (8 * (size - 1 - i)));
}

std::vector<unsigned char> Encode(const std::string& extension, const cv::Mat& picture)
{
    std::vector<unsigned char> bytes;
    cv::imencode(extension, picture, bytes);
    return bytes;
}

} // namespace

// Works bit by bit without a table. The register starts as all ones and is inverted at the end, so
// empty input gives 0.
std::uint32_t Crc32(const unsigned char* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        // For each bit, 0 minus the low bit is a mask of all ones or all zeros, so the polynomial
        // is applied only when a 1 is shifted out.
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Paints in layers, later ones covering earlier ones: gradients, bar and disc, seeded shapes,
// noise. Shapes and noise draw on one generator, so an added or removed draw changes everything
// after it for the same seed.
cv::Mat TexturedPicture(cv::Size size, unsigned seed)
{
    cv::Mat picture(size, CV_8UC3);
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            picture.at<cv::Vec3b>(y, x) =
                cv::Vec3b(cv::saturate_cast<uchar>(255 * x / std::max(size.width, 1)),
                          cv::saturate_cast<uchar>(255 * y / std::max(size.height, 1)),
                          cv::saturate_cast<uchar>(128 + 100 * std::sin(0.2 * (x + y))));
    // A black bar and a white disc give strong edges that show even at threshold 300.
    cv::rectangle(picture, cv::Rect(size.width / 8, size.height / 8, size.width / 3 + 1, size.height / 4 + 1),
                  cv::Scalar::all(0), cv::FILLED);
    cv::circle(picture, cv::Point(size.width * 2 / 3, size.height * 2 / 3), std::min(size.width, size.height) / 5,
               cv::Scalar::all(255), cv::FILLED);
    cv::RNG rng(seed);
    // One shape for each 2000 pixels but at least three: 60 x 40 gets 3, 400 x 300 gets 60.
    const int shapes = std::max(3, size.area() / 2000);
    for (int i = 0; i < shapes; ++i) {
        const cv::Point centre(rng.uniform(0, size.width), rng.uniform(0, size.height));
        const cv::Scalar colour(rng.uniform(0, 256), rng.uniform(0, 256), rng.uniform(0, 256));
        // The upper bound is exclusive, and the inner max keeps the range from being empty: 8 x 8
        // gives 2 to 3, so always 2, while 120 x 80 gives 2 to 25.
        const int extent = rng.uniform(2, std::max(3, std::min(size.width, size.height) / 3));
        if (i % 2 == 0)
            cv::circle(picture, centre, extent, colour, cv::FILLED);
        else
            cv::rectangle(picture, cv::Rect(centre, cv::Size(extent, extent / 2 + 1)), colour,
                          cv::FILLED);
    }
    cv::Mat noise(size, CV_8UC3);
    // Values from 0 to 23. The sum below saturates, so bright pixels stop at 255 instead of
    // wrapping round to dark.
    rng.fill(noise, cv::RNG::UNIFORM, 0, 24);
    return picture + noise;
}

cv::Mat GreyTexturedPicture(cv::Size size, unsigned seed)
{
    cv::Mat grey;
    cv::cvtColor(TexturedPicture(size, seed), grey, cv::COLOR_BGR2GRAY);
    return grey;
}

std::vector<unsigned char> PngDeclaring(int width, int height)
{
    std::vector<unsigned char> png = Encode(".png", TexturedPicture({8, 8}));
    // IHDR: length, type, width, height, ..., then the CRC over type and data.
    PutBigEndian(png, 16, std::uint32_t(width), 4);
    PutBigEndian(png, 20, std::uint32_t(height), 4);
    // Must follow both size changes, because the checksum covers them: 4 bytes of type and 13 of
    // data from offset 12. Without it the header would be rejected as corrupt rather than judged
    // by its size.
    PutBigEndian(png, 29, Crc32(png.data() + 12, 17), 4);
    return png;
}

std::vector<unsigned char> JpegDeclaring(int width, int height)
{
    std::vector<unsigned char> jpeg = Encode(".jpg", TexturedPicture({8, 8}));
    // Starts after the two-byte start marker, and the bound keeps the last byte written, at + 8,
    // inside the file.
    for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
            // Marker, length and precision take the first five bytes. Height comes before width
            // here, the reverse of PNG, and each has only 16 bits.
            PutBigEndian(jpeg, at + 5, std::uint32_t(height), 2);
            PutBigEndian(jpeg, at + 7, std::uint32_t(width), 2);
            break;
        }
    }
    return jpeg;
}

// Creates the files in the folder as it builds the list, so the folder must outlive the use of the
// paths. The missing one is only named, and the last three are whole files with false sizes.
std::vector<BadFile> MakeBadFiles(const TempFolder& folder)
{
    const std::vector<unsigned char> jpeg = Encode(".jpg", TexturedPicture({64, 48}));
    const std::vector<unsigned char> png = Encode(".png", TexturedPicture({64, 48}));
    const std::string text = "Questa non e' una foto.\r\n";
    // The directory and the FIFO carry a picture's extension, so the name alone does not give them
    // away. Opening a FIFO to read normally waits for a writer, and none comes here.
    fs::create_directories(folder.Path("cartella.jpg"));
    ::mkfifo(folder.Path("tubo.jpg").c_str(), 0600);
    return {
        {"missing", folder.Path("manca.jpg")},
        {"empty", folder.WriteBytes("vuoto.jpg", {})},
        {"JPEG cut inside its headers", folder.WriteBytes("testa.jpg", {jpeg.begin(), jpeg.begin() + 200})},
        {"PNG cut in half", folder.WriteBytes("meta.png", {png.begin(), png.begin() + png.size() / 2})},
        {"text named .jpg", folder.WriteBytes("testo.jpg", {text.begin(), text.end()})},
        {"directory", folder.Path("cartella.jpg")},
        {"FIFO", folder.Path("tubo.jpg")},
        {"PNG declaring 50000 x 50000", folder.WriteBytes("enorme.png", PngDeclaring(50000, 50000)), true},
        {"PNG declaring 30000 x 30000", folder.WriteBytes("grande.png", PngDeclaring(30000, 30000)), true},
        {"JPEG declaring 30000 x 30000", folder.WriteBytes("grande.jpg", JpegDeclaring(30000, 30000)), true},
    };
}
