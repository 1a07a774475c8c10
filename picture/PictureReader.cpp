#include "PictureReader.h"

#include "PictureBytes.h"
#include "PictureDecoders.h"
#include "PictureGate.h"

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgcodecs.hpp>

#include <cstring>
#include <exception>

namespace
{

bool Starts(const unsigned char* data, std::size_t size, const char* magic, std::size_t length)
{
    return size >= length && std::memcmp(data, magic, length) == 0;
}

// The other formats, decoded by OpenCV's reader once the gate has weighed the declared size
// against the file's bytes, and against the memory their decoders set aside from it.
cv::Mat DecodeWithOpenCv(const unsigned char* data, std::size_t size)
{
    const cv::Mat bytes(1, int(size), CV_8U, const_cast<unsigned char*>(data));
    cv::Mat picture;
    try {
        picture = cv::imdecode(bytes, cv::IMREAD_COLOR);
    } catch (const std::exception&) {
        // The decoders throw on some damaged files; for the game that is an unreadable file.
    }
    return picture;
}

} // namespace

void SilencePictureDecoders()
{
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
}

cv::Mat ReadPicture(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!ReadPictureFile(path, bytes))
        return cv::Mat();
    return DecodePicture(bytes);
}

cv::Mat DecodePicture(const std::vector<unsigned char>& bytes)
{
    return DecodePicture(bytes.data(), bytes.size());
}

cv::Mat DecodePicture(const unsigned char* data, std::size_t size)
{
    if (size == 0 || CheckPictureBytes(data, size).verdict != PictureVerdict::Readable)
        return cv::Mat();
    // The signatures as the gate recognised them.
    if (Starts(data, size, "\xFF\xD8\xFF", 3))
        return DecodeJpeg(data, size);
    if (Starts(data, size, "\x89PNG\r\n\x1A\n", 8))
        return DecodePng(data, size);
    return DecodeWithOpenCv(data, size);
}
