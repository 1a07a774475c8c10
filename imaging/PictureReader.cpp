#include "PictureReader.h"

#include "PictureHeader.h"
#include "PicturePresenter.h"

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgcodecs.hpp>

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// No picture is decoded that the presenter could never draw: one of at least this many
// pixels has a side of 10000 or more. The decoder would otherwise allocate whatever a
// header of a few bytes declares, gigabytes for 30000 × 30000.
constexpr std::int64_t kMaxPixels =
    std::int64_t(PicturePresenter::kMaxSide) * PicturePresenter::kMaxSide;

bool IsRegularFile(const std::string& path)
{
    // Opening a FIFO or a device would block the dialog or read forever.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool SizeAcceptable(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::optional<cv::Size> size = DeclaredPictureSize(file);
    return size && std::int64_t(size->width) * size->height < kMaxPixels;
}

} // namespace

cv::Mat ReadPicture(const std::string& path)
{
    if (!IsRegularFile(path) || !SizeAcceptable(path))
        return cv::Mat();
    // A damaged file is simply not shown; OpenCV would log why (the JPEG and PNG
    // libraries still print a line of their own).
    const auto level = cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    cv::Mat picture;
    try {
        picture = cv::imread(path, cv::IMREAD_COLOR);
    } catch (const std::exception&) {
        // The decoders throw on some damaged files; for the game that is an unreadable file.
    }
    cv::utils::logging::setLogLevel(level);
    return picture;
}
