#include "StartCopy.h"

#include "ImportFormats.h"
#include "PictureImport.h"

#include <filesystem>

StartCopy MakeStartCopy(const std::string& source, const std::string& configFolder, cv::Size area)
{
    StartCopy copy;
    const ImportSource read = ReadForImport(source);
    if (!read.error.empty()) {
        copy.error = read.error;
        return copy;
    }
    const StartAdjustment adjustment = AdjustForStart(read.picture, area);
    copy.before = adjustment.before;
    copy.after = adjustment.after;
    copy.how = adjustment.how;
    if (adjustment.picture.empty()) {
        copy.error = adjustment.before.litAt300 > 0
                         ? "a 300 si vede già abbastanza contorno"
                         : "nessuna regolazione del contrasto mostra il contorno a 300";
        return copy;
    }
    const std::string name =
        ImportName(source, configFolder, "-contrasto", ConvertedExtension(adjustment.picture));
    copy.error = WriteConverted(adjustment.picture, std::nullopt,
                                (std::filesystem::path(configFolder) / name).string());
    if (copy.error.empty())
        copy.name = name;
    return copy;
}
