#include "PictureReader.h"

#include "PictureBytes.h"
#include "PictureGate.h"

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgcodecs.hpp>

#include <exception>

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
    const cv::Mat bytes(1, int(size), CV_8U, const_cast<unsigned char*>(data));
    // A damaged file is simply not shown; OpenCV would log why (the JPEG and PNG
    // libraries still print a line of their own).
    const auto level = cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    cv::Mat picture;
    try {
        picture = cv::imdecode(bytes, cv::IMREAD_COLOR);
    } catch (const std::exception&) {
        // The decoders throw on some damaged files; for the game that is an unreadable file.
    }
    cv::utils::logging::setLogLevel(level);
    return picture;
}
