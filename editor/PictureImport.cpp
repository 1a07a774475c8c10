// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureImport.h"

#include "ImportFormats.h"
#include "Transparency.h"

#include <PictureArea.h>
#include <PictureBytes.h>
#include <PictureCache.h>
#include <PictureGate.h>

#include <QString>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// An empty text means the game can read the file, and callers test for just that. The switch has
// no default, so a new verdict needs its own case here or it would pass as no refusal.
std::string Refusal(PictureVerdict verdict)
{
    switch (verdict) {
    case PictureVerdict::Readable:
        return {};
    case PictureVerdict::NotAFile:
        return "il file non si apre o non è un file";
    case PictureVerdict::Unrecognised:
        return "formato non riconosciuto: il gioco legge BMP, JPEG, PNG, TIFF, PBM/PGM/PPM, Sun raster e "
               "JPEG 2000, e l'editor converte WebP, HEIC/HEIF, GIF e AVIF";
    case PictureVerdict::Damaged:
        return "immagine danneggiata: l'intestazione è rovinata o troncata";
    case PictureVerdict::TooLarge:
        return "immagine troppo grande: il gioco non la disegna";
    case PictureVerdict::Overstated:
        return "immagine danneggiata: dichiara più di quanto i suoi byte possano contenere, il gioco non la "
               "mostra";
    }
    return {};
}

// Accents dropped, the rest of the name in ASCII: the game, and any folder copied to
// Windows and back, finds such a name as it is written.
std::string AsciiStem(const std::string& stem)
{
    std::string ascii;
    // Form D splits an accented letter into the letter and a combining mark, and the mark is
    // skipped below. "Città d'Arte (2)" becomes "citta-d-arte-2": each run of other characters
    // gives one dash, and none is left at either end.
    for (const QChar c : QString::fromStdString(stem).normalized(QString::NormalizationForm_D).toLower()) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        const char a = c.unicode() < 0x80 ? char(c.unicode()) : '-';
        const bool kept = (a >= 'a' && a <= 'z') || (a >= '0' && a <= '9');
        if (kept)
            ascii += a;
        else if (!ascii.empty() && ascii.back() != '-')
            ascii += '-';
    }
    while (!ascii.empty() && ascii.back() == '-')
        ascii.pop_back();
    // A name with no ASCII letter or digit would leave nothing to call the file.
    return ascii.empty() ? "immagine" : ascii;
}
} // namespace

// Starts from the gate's verdict and then corrects it. A picture too large but within
// kLargestCopied is offered as a smaller copy, a format the editor converts is judged by whether
// its size can be read, and any other refusal is returned as it stands.
PictureOffer OfferPicture(const std::string& source, cv::Size area)
{
    const PictureCheck gate = CheckPictureFile(source);
    PictureOffer offer;
    offer.refusal = Refusal(gate.verdict);
    offer.size = gate.size;
    // Only a file the gate does not recognise is tested for conversion, so a damaged JPEG keeps
    // its own refusal.
    offer.converted = gate.verdict == PictureVerdict::Unrecognised && NeedsConversion(source);
    // A panorama, or a scan at a printer's resolution: the game would not draw it, a copy
    // at the area's size it draws.
    if (gate.verdict == PictureVerdict::TooLarge && !gate.size.empty() &&
        double(gate.size.area()) <= kLargestCopied) {
        // The refusal is lifted because a copy can stand in, and tooLarge tells the caller that
        // the original itself cannot be used.
        offer.refusal.clear();
        offer.tooLarge = true;
        offer.suggested = SuggestedSize(gate.size, area);
        return offer;
    }
    // This refusal replaces "unrecognised" and holds unless the upright size is found below, which
    // clears it.
    if (offer.converted)
        offer.refusal = "immagine danneggiata o troppo grande";
    else if (gate.verdict != PictureVerdict::Readable)
        return offer;
    // The gate's size is the stored one; the game shows a turned photo upright.
    if (const std::optional<cv::Size> upright = UprightSizeOf(source)) {
        offer.refusal.clear();
        offer.size = *upright;
        offer.suggested = SuggestedSize(*upright, area);
    }
    // A readable file whose upright size is not found goes out with the gate's size and no
    // suggested copy.
    return offer;
}

std::string ImportName(const std::string& source, const std::string& configFolder, bool resized)
{
    // AsciiStem also serves for the extension: ".JPG" loses its dot and gives "jpg", and the dot
    // is put back. A file without an extension yields the fallback word, which the next test
    // removes.
    std::string extension = resized ? ".jpg" : "." + AsciiStem(fs::path(source).extension().string());
    if (extension == ".immagine")
        extension.clear();
    return ImportName(source, configFolder, resized ? "-ridotta" : "", extension);
}

// Gives a name that is free in the folder at this moment but does not reserve it, so the file must
// be written before another name is asked for.
std::string ImportName(const std::string& source, const std::string& configFolder, const std::string& suffix,
                       const std::string& extension)
{
    const fs::path path(source);
    const std::string stem = AsciiStem(path.stem().string()) + suffix;
    std::string name = stem + extension;
    std::error_code error;
    // If foto.jpg is taken, foto-2.jpg is tried, then foto-3.jpg. symlink_status does not follow
    // links, so a link to nothing still counts as taken. A lookup that fails sets error instead of
    // throwing, and ends the search.
    for (int n = 2; fs::exists(fs::symlink_status(fs::path(configFolder) / name, error)); ++n)
        name = stem + "-" + std::to_string(n) + extension;
    return name;
}

// Takes the first of three ways that fits: a transparent picture is flattened on the background,
// one to resize or convert is decoded and written anew, and any other is copied byte for byte. The
// result holds either an error or the name of the new file, never both.
ImportedPicture ImportPicture(const std::string& source, const std::string& configFolder,
                              std::optional<cv::Size> resize, const cv::Scalar& background)
{
    ImportedPicture imported;
    // The game draws whatever colours lie under the transparency; the author sees the
    // picture on her page. The copy is what she sees, on the colour she chose.
    if (!NeedsConversion(source))
        if (const std::optional<cv::Mat> flat = FlattenedIfTransparent(source, background)) {
            // The extension comes from the decoded picture and not from the source, since the file
            // is encoded again.
            const std::string name =
                ImportName(source, configFolder, resize ? "-ridotta" : "", ConvertedExtension(*flat));
            imported.error = WriteConverted(*flat, resize, (fs::path(configFolder) / name).string());
            imported.name = imported.error.empty() ? name : "";
            return imported;
        }
    if (resize || NeedsConversion(source)) {
        const ImportSource read = ReadForImport(source);
        imported.error = read.error;
        if (imported.error.empty()) {
            const std::string name =
                ImportName(source, configFolder, resize ? "-ridotta" : "", ConvertedExtension(read.picture));
            imported.error = WriteConverted(read.picture, resize, (fs::path(configFolder) / name).string());
            imported.name = imported.error.empty() ? name : "";
        }
        return imported;
    }
    // Nothing is encoded again on this path, so the photo loses no quality, and the bytes read
    // here are the ones checked and written.
    std::vector<unsigned char> bytes;
    if (!ReadPictureFile(source, bytes)) {
        imported.error = "il file non si apre, non è un file o è troppo grande";
        return imported;
    }
    // Not resized, so the copy keeps the source's own extension, in lower case.
    const std::string name = ImportName(source, configFolder, false);
    imported.error = WriteCheckedCopy(bytes, (fs::path(configFolder) / name).string());
    imported.name = imported.error.empty() ? name : "";
    return imported;
}
