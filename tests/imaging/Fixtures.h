#pragma once

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name) const { return (m_path / name).string(); }
    // Writes a picture in the format its extension names; returns its path.
    std::string Write(const std::string& name, const cv::Mat& picture) const;
    std::string WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) const;

private:
    std::filesystem::path m_path;
};

// A photo-like picture: colour gradients, saturated shapes and noise, the same for a seed.
cv::Mat TexturedPicture(cv::Size size, unsigned seed = 1);
// The same with one channel.
cv::Mat GreyTexturedPicture(cv::Size size, unsigned seed = 1);

// The CRC of PNG chunks.
std::uint32_t Crc32(const unsigned char* data, std::size_t size);

// A small valid PNG whose header declares another size.
std::vector<unsigned char> PngDeclaring(int width, int height);
// A small valid JPEG whose frame header declares another size.
std::vector<unsigned char> JpegDeclaring(int width, int height);

// The outline of a picture at a help threshold, worked out step by step with OpenCV.
cv::Mat ExpectedOutline(const cv::Mat& picture, int threshold);

// True when two images have the same size, type and every pixel equal.
bool SamePixels(const cv::Mat& a, const cv::Mat& b);

// One way a picture file can be unreadable, made in a folder.
struct BadFile
{
    std::string what;
    std::string path;
    // Its header declares a size too large to be drawn: refused for that before decoding.
    bool declaresTooLarge = false;
};
std::vector<BadFile> MakeBadFiles(const TempFolder& folder);
