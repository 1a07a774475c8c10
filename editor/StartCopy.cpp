// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StartCopy.h"

#include "ImportFormats.h"
#include "PictureImport.h"

#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <optional>

namespace
{
std::string SizeText(cv::Size size)
{
    return std::to_string(size.width) + "×" + std::to_string(size.height);
}
} // namespace

StartCopy MakeStartCopy(const std::string& source, const std::string& configFolder, cv::Size area)
{
    StartCopy copy;
    const ImportSource read = ReadForImport(source);
    copy.error = read.error;
    if (!copy.error.empty())
        return copy;
    // Measured on the picture as read, before any reduction, because the final comparison is with
    // what the game shows now.
    copy.before = MeasureStart(read.picture, area);
    if (copy.before.StartsWell()) {
        copy.error = "a 300 si vede già abbastanza contorno";
        return copy;
    }
    // A camera original's edges are spread over many pixels, which no contrast makes
    // steep enough; reduced to the size that suits the area, they are steep already.
    cv::Mat picture = read.picture;
    const std::optional<cv::Size> smaller = SuggestedSize(picture.size(), area);
    if (smaller) {
        // `picture` shares its pixels with read.picture until here; the different size makes
        // resize allocate a new buffer.
        cv::resize(read.picture, picture, *smaller, 0, 0, cv::INTER_AREA);
        copy.how = "ridotta a " + SizeText(*smaller);
    }
    const StartAdjustment adjustment = AdjustForStart(picture, area);
    // An empty adjustment.picture means the contrast was left alone, so the result to judge is the
    // measure taken before adjusting, which already includes any reduction.
    copy.after = adjustment.picture.empty() ? adjustment.before : adjustment.after;
    if (!adjustment.picture.empty()) {
        picture = adjustment.picture;
        copy.how += (copy.how.empty() ? "" : ", ") + adjustment.how;
    }
    // Equal is not enough: a copy that shows no more outline than the original is not written.
    if (copy.after.litAt300 <= copy.before.litAt300) {
        copy.error = "nessuna regolazione del contrasto mostra più contorno a 300";
        return copy;
    }
    // The suffix names the contrast whenever it was changed, even if the picture was reduced too;
    // `how` lists both.
    const char* suffix = adjustment.picture.empty() ? "-ridotta" : "-contrasto";
    const std::string name = ImportName(source, configFolder, suffix, ConvertedExtension(picture));
    copy.error = WriteConverted(picture, std::nullopt, (std::filesystem::path(configFolder) / name).string());
    // The name is set only after a successful write, so a non-empty name means that the file was
    // written.
    if (copy.error.empty())
        copy.name = name;
    return copy;
}
