// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportFormats.h"

#include "CatalogueSave.h"
#include "ImportDecoders.h"

#include <PictureBytes.h>
#include <PictureCache.h>
#include <PictureGate.h>


#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unordered_set>
#include <vector>

namespace
{
// Brings picture files into the quiz: takes in a file's bytes, decodes them through
// ImportDecoders, and writes either a re-encoded copy or the very bytes given. Both writers need
// the game's decoder to accept the picture, WriteConverted by reading the target back,
// WriteCheckedCopy before it creates the file. Each returns an empty string for success and a
// message otherwise.
constexpr int kJpegQuality = 92;
// Graphics drawn with this many colours or fewer are kept sharp in a PNG.
constexpr std::size_t kFlatColours = 256;

const char kUnreadable[] = "immagine illeggibile: il file è danneggiato o troppo grande";

// An empty file counts as unreadable, so callers go on only with at least one byte.
bool ReadBytes(const std::string& path, std::vector<unsigned char>& bytes)
{
    return ReadPictureFile(path, bytes) && !bytes.empty();
}

} // namespace

ImportSource ReadForImport(const std::string& path)
{
    ImportSource source;
    std::vector<unsigned char> bytes;
    if (!ReadBytes(path, bytes)) {
        source.error = "il file non si apre, non è un file o è troppo grande";
        return source;
    }
    // Only picks the message should decoding fail: a truncated WebP with its signature intact is
    // called damaged, not unrecognised.
    const bool known = ImportFormatOf(bytes.data(), bytes.size()) != ImportFormat::None ||
                       CheckPictureBytes(bytes.data(), bytes.size()).verdict != PictureVerdict::Unrecognised;
    source.picture = DecodeForImport(bytes.data(), bytes.size());
    if (source.picture.empty())
        source.error =
            known ? kUnreadable
                  : "formato non riconosciuto: si importano JPEG, PNG, TIFF, BMP, WebP, HEIC/HEIF e GIF";
    return source;
}

std::optional<cv::Size> UprightSizeOf(const std::string& path)
{
    std::vector<unsigned char> bytes;
    if (!ReadBytes(path, bytes))
        return std::nullopt;
    return ImportUprightSize(bytes.data(), bytes.size());
}

bool NeedsConversion(const std::string& path)
{
    std::vector<unsigned char> bytes;
    return ReadBytes(path, bytes) && ImportFormatOf(bytes.data(), bytes.size()) != ImportFormat::None;
}

// Expects three 8-bit channels, since the pointer steps three bytes a pixel. The 257th distinct
// colour settles on JPEG at once, so a photo is seldom scanned whole.
std::string ConvertedExtension(const cv::Mat& picture)
{
    std::unordered_set<std::uint32_t> colours;
    for (int y = 0; y < picture.rows; ++y) {
        const std::uint8_t* pixel = picture.ptr<std::uint8_t>(y);
        for (int x = 0; x < picture.cols; ++x, pixel += 3) {
            // One byte per channel keeps each colour's key distinct: 10, 20, 30 becomes 0x1E140A.
            colours.insert(std::uint32_t(pixel[0]) | std::uint32_t(pixel[1]) << 8 |
                           std::uint32_t(pixel[2]) << 16);
            if (colours.size() > kFlatColours)
                return ".jpg";
        }
    }
    return ".png";
}

std::string WriteConverted(const cv::Mat& picture, std::optional<cv::Size> size, const std::string& target)
{
    cv::Mat written = picture;
    // The copy shares its pixels with the caller's picture until here; as the sizes differ, resize
    // allocates a new buffer and leaves the caller's untouched.
    if (size && *size != picture.size() && !size->empty())
        cv::resize(picture, written, *size, 0, 0, cv::INTER_AREA);
    const bool png = std::filesystem::path(target).extension() == ".png";
    const std::vector<int> parameters = png ? std::vector<int>{cv::IMWRITE_PNG_COMPRESSION, 9}
                                            : std::vector<int>{cv::IMWRITE_JPEG_QUALITY, kJpegQuality};
    bool saved = false;
    try {
        // OpenCV may throw as well as return false; both count as a failed save.
        saved = !written.empty() && cv::imwrite(target, written, parameters);
    } catch (const cv::Exception&) {
    }
    if (!saved || !ReadsAsTheGameReads(target)) {
        std::error_code error;
        std::filesystem::remove(target, error);
        return "impossibile scrivere la copia " + target;
    }
    return {};
}

bool ReadsAsTheGameReads(const std::string& path)
{
    std::vector<unsigned char> bytes;
    return ReadBytes(path, bytes) && !SharedPictures().Decode(path, bytes).empty();
}

std::string WriteCheckedCopy(const std::vector<unsigned char>& bytes, const std::string& target)
{
    if (SharedPictures().Decode(target, bytes).empty())
        return kUnreadable;
    // A name taken meanwhile is never written over.
    const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    // A write may take only part: of 10 bytes, if 6 go, the next starts at 6 with 4 left. An
    // interrupted call is retried from the same place.
    for (std::size_t at = 0; written && at < bytes.size();) {
        const ssize_t wrote = write(fd, bytes.data() + at, bytes.size() - at);
        written = wrote > 0 || (wrote < 0 && errno == EINTR);
        at += wrote > 0 ? std::size_t(wrote) : 0;
    }
    // Closing can report a write error held back until then.
    if (fd >= 0 && close(fd) != 0)
        written = false;
    if (!written) {
        // Taken before the removal, which may change errno.
        const std::string reason = ErrorCause(errno);
        // Without a descriptor, the file at the target may be someone else's, so it stays.
        if (fd >= 0) {
            std::error_code error;
            std::filesystem::remove(target, error);
        }
        return "impossibile copiare l'immagine in " + target + ": " + reason;
    }
    return {};
}
