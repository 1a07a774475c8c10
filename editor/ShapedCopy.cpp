// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShapedCopy.h"

#include "ImportFormats.h"
#include "Transparency.h"

#include <PictureArea.h>
#include <PictureGate.h>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace
{
// Makes the copy of a picture that goes into the quiz with the area's shape. ImportShaped leads
// the way: ReadForShaping loads the source, ShapeToArea adds bands or cuts, and the result is
// reduced if need be and written under a new name. Shaping works at the picture's own scale, so
// its size is settled only after it. Errors travel as text, empty on success.
constexpr double kShapeTolerance = 0.10;

// Needs a height above zero; NeedsShaping and ShapeToArea turn empty sizes away first.
double Aspect(cv::Size size)
{
    return double(size.width) / double(size.height);
}

// Side bands when the picture is narrower than the area, for its shape.
bool Narrower(cv::Size picture, cv::Size area)
{
    return Aspect(picture) < Aspect(area);
}
} // namespace

bool NeedsShaping(cv::Size picture, cv::Size area)
{
    if (picture.empty() || area.empty())
        return false;
    // Taking the ratio or its inverse measures too wide and too narrow alike. For an area of
    // 400×300, 500×300 gives 1.25 and needs shaping, while 420×300 gives 1.05 and does not.
    const double ratio = Aspect(picture) / Aspect(area);
    return std::max(ratio, 1.0 / ratio) > 1.0 + kShapeTolerance;
}

cv::Scalar EdgeColour(const cv::Mat& picture, bool bandsAtTheSides)
{
    const cv::Mat first = bandsAtTheSides ? picture.col(0) : picture.row(0);
    const cv::Mat last = bandsAtTheSides ? picture.col(picture.cols - 1) : picture.row(picture.rows - 1);
    const cv::Scalar a = cv::mean(first);
    const cv::Scalar b = cv::mean(last);
    return cv::Scalar((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2);
}

cv::Mat ShapeToArea(const cv::Mat& picture, cv::Size area, const ShapeChoice& choice)
{
    if (picture.empty() || area.empty())
        return picture.clone();
    const bool narrower = Narrower(picture.size(), area);
    const double aspect = Aspect(area);
    if (choice.shaping == Shaping::Bands) {
        // One side stays and the other grows: for an area of 400×300, a picture of 300×300 becomes
        // 400×300 with 50 columns on each side, and one of 800×300 becomes 800×600.
        const cv::Size shaped = narrower ? cv::Size(int(std::lround(picture.rows * aspect)), picture.rows)
                                         : cv::Size(picture.cols, int(std::lround(picture.cols / aspect)));
        // The copy has the picture's type, so that copyTo writes into the rectangle below instead
        // of allocating a new matrix.
        cv::Mat copy(shaped, picture.type(), EdgeColour(picture, narrower));
        const cv::Point at((shaped.width - picture.cols) / 2, (shaped.height - picture.rows) / 2);
        picture.copyTo(copy(cv::Rect(at, picture.size())));
        return copy;
    }
    // One side stays and the other shrinks: for an area of 400×300, a picture of 300×300 keeps
    // 300×225, and place 0.5 starts it at row 38 of the 75 to spare.
    const cv::Size kept = narrower ? cv::Size(picture.cols, int(std::lround(picture.cols / aspect)))
                                   : cv::Size(int(std::lround(picture.rows * aspect)), picture.rows);
    // A place outside 0 to 1 would put the rectangle beyond the picture, which OpenCV refuses with
    // an exception.
    const double place = std::clamp(choice.place, 0.0, 1.0);
    const cv::Point at(int(std::lround((picture.cols - kept.width) * place)),
                       int(std::lround((picture.rows - kept.height) * place)));
    return picture(cv::Rect(at, kept)).clone();
}

ImportSource ReadForShaping(const std::string& source, const cv::Scalar& background)
{
    ImportSource read;
    if (!NeedsConversion(source))
        if (const std::optional<cv::Mat> flat = FlattenedIfTransparent(source, background)) {
            read.picture = *flat;
            return read;
        }
    read = ReadForImport(source);
    if (!read.picture.empty())
        return read;
    // Too large for the game's reader, whose limits guard the game: a copy is made here
    // within limits of the editor's own, from a header that declares no more.
    const PictureCheck gate = CheckPictureFile(source);
    // Any verdict but TooLarge leaves the size empty, and the first reading's error is returned.
    const cv::Size declared = gate.verdict == PictureVerdict::TooLarge ? gate.size : cv::Size();
    // Checked on the declared size before decoding, so that a huge picture is never unpacked; the
    // decoded size is checked again below.
    if (declared.empty() || double(declared.area()) > kLargestCopied)
        return read;
    try {
        cv::Mat whole = cv::imread(source, cv::IMREAD_COLOR);
        if (!whole.empty() && double(whole.total()) <= kLargestCopied) {
            read.picture = whole;
            read.error.clear();
        }
    } catch (const cv::Exception&) {
    }
    return read;
}

ImportedPicture ImportShaped(const std::string& source, const std::string& configFolder, cv::Size area,
                             std::optional<ShapeChoice> choice, const cv::Scalar& background)
{
    ImportedPicture imported;
    const ImportSource read = ReadForShaping(source, background);
    imported.error = read.error;
    if (read.picture.empty())
        return imported;
    const cv::Mat shaped = choice ? ShapeToArea(read.picture, area, *choice) : read.picture;
    // Asked for the shaped size, since bands or a cut have changed the dimensions.
    const std::optional<cv::Size> smaller = SuggestedSize(shaped.size(), area);
    const char* suffix = !choice ? "-ridotta" : choice->shaping == Shaping::Bands ? "-bande" : "-ritaglio";
    const std::string name = ImportName(source, configFolder, suffix, ConvertedExtension(shaped));
    imported.error = WriteConverted(shaped, smaller, (std::filesystem::path(configFolder) / name).string());
    // The name is given only once the file is written, so a caller gets a name or an error, not
    // both.
    imported.name = imported.error.empty() ? name : "";
    return imported;
}
