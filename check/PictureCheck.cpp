// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PictureCheck.h"

#include "CatalogueCheck.h"
#include "DecoderReport.h"
#include "Findings.h"
#include "PictureArea.h"
#include "PictureStudies.h"
#include "Texts.h"

#include <DataFolder.h>
#include <PictureBytes.h>
#include <PictureGate.h>
#include <PictureLimits.h>
#include <QuizGame.h>
#include <Windows1252.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr int kTop = QuizGame::kMaxThreshold;
const char kAreaStaysEmpty[] = "l'area dell'immagine resta vuota";
const char kFallbackWays[] = "ignorando maiuscole/minuscole, la codifica Windows o spazi e punti finali";

// A share of the outline at 300 from which help reveals little more.
constexpr double kNearlyComplete = 0.8;

std::string Label(const QuestionPicture& picture)
{
    return "domanda " + std::to_string(picture.question + 1) + ": ";
}

std::string SizeText(cv::Size size)
{
    return std::to_string(size.width) + "×" + std::to_string(size.height);
}

// A name in Windows-1252 finds the file whose name is the same characters in UTF-8, as
// Linux writes names: that is the name as written, not a near miss.
bool FoundAsWritten(const std::string& base, const std::string& name, const std::string& path)
{
    std::string written = Windows1252::ToUtf8(name);
    std::replace(written.begin(), written.end(), '\\', '/');
    const fs::path exact = (fs::path(base) / "Config" / written).lexically_normal();
    return exact == fs::path(path).lexically_normal();
}

// The path the game found the picture at, or nothing when it finds none.
std::optional<std::string> Found(const std::string& base, const QuestionPicture& picture, Findings& findings)
{
    const int line = PictureLine(picture.question);
    const auto ofTheName = [&](Severity severity, std::string text) {
        findings.Add({severity, FindingKind::PictureName, picture.question, picture.catalogueFile, line,
                      Label(picture) + std::move(text)});
    };
    if (picture.name.empty()) {
        ofTheName(Severity::Error, std::string("nome dell'immagine vuoto: ") + kAreaStaysEmpty);
        return std::nullopt;
    }
    const DataFolder::FoundPath found = DataFolder::FindIn(base, picture.name);
    switch (found.match) {
    case DataFolder::NameMatch::Refused:
        ofTheName(Severity::Error,
                  "immagine " + Quoted(picture.name) +
                      " rifiutata: il nome è assoluto, esce dalla cartella Config o non indica un file; " +
                      kAreaStaysEmpty);
        return std::nullopt;
    case DataFolder::NameMatch::Missing:
        ofTheName(Severity::Error, "immagine " + Quoted(picture.name) + " non trovata: " + kAreaStaysEmpty);
        return std::nullopt;
    case DataFolder::NameMatch::Fallback:
        if (FoundAsWritten(base, picture.name, found.path))
            break;
        ofTheName(Severity::Warning, "immagine " + Quoted(picture.name) + " trovata solo come \"" +
                                         ShownPath(base, found.path) + "\", " + kFallbackWays);
        break;
    case DataFolder::NameMatch::Exact:
        break;
    }
    return found.path;
}

// What the gate says of a file it does not let through; empty when it lets it through.
std::string Refusal(const PictureCheck& gate)
{
    switch (gate.verdict) {
    case PictureVerdict::Readable:
        return {};
    case PictureVerdict::NotAFile:
        return "immagine che non si apre";
    case PictureVerdict::Unrecognised:
        return "formato non riconosciuto (il gioco legge BMP, JPEG, PNG, TIFF, PBM/PGM/PPM, Sun raster e JPEG 2000)";
    case PictureVerdict::Damaged:
        return "immagine danneggiata: l'intestazione è rovinata o troncata";
    case PictureVerdict::TooLarge:
        if (gate.size.empty())
            return "file troppo grande per essere letto";
        if (gate.size.width < kMaxSide && gate.size.height < kMaxSide)
            return "immagine di " + SizeText(gate.size) + ", troppo grande: oltre " + std::to_string(kMaxPixels / 1000000) +
                   " megapixel non viene decodificata";
        return "immagine di " + SizeText(gate.size) + ", troppo grande: un lato di " + std::to_string(kMaxSide) +
               " pixel o più non viene mai disegnato";
    case PictureVerdict::Overstated:
        return "immagine che dichiara " + SizeText(gate.size) +
               " pixel, più di quanti i byte del file possano contenere: non viene decodificata";
    }
    return {};
}

// The file's bytes, read once: what the gate checks, the reader decodes and the decoder's
// report describes. Nothing opens the file by name again, so a file swapped meanwhile (for
// a FIFO, say) is never met.
struct ReadFile
{
    std::vector<unsigned char> bytes;
    PictureCheck gate{PictureVerdict::NotAFile, {}};
};

ReadFile Read(const std::string& path)
{
    ReadFile file;
    if (ReadPictureFile(path, file.bytes))
        file.gate = CheckPictureBytes(file.bytes.data(), file.bytes.size());
    else
        // Only to say why it was not read: a header check that opens nothing but a regular file.
        file.gate = CheckPictureFile(path);
    if (file.gate.verdict == PictureVerdict::Readable && file.bytes.empty())
        file.gate.verdict = PictureVerdict::NotAFile;
    return file;
}

// Why the decoder gave nothing, in its own words when it gave any.
std::string DecodingFailure(const DecoderReport& report)
{
    if (report.error.empty())
        return "immagine illeggibile: il decodificatore non ne ricava nulla";
    return "immagine illeggibile: il decodificatore " + report.decoder + " segnala \"" + report.error + "\"";
}

void ReportDecoder(const std::string& file, const DecoderReport& report, const QuestionPicture& picture,
                   Findings& findings)
{
    std::string said;
    if (!report.error.empty())
        said = report.error;
    else if (!report.warnings.empty())
        said = report.warnings.front();
    else
        return;
    std::string text = Label(picture) + "il decodificatore " + report.decoder + " segnala \"" + said + "\"";
    if (report.warningCount == 2)
        text += " e un altro avviso";
    else if (report.warningCount > 2)
        text += " e altri " + std::to_string(report.warningCount - 1) + " avvisi";
    // libjpeg warns of corrupt image data, completed as best it can; libpng's warnings
    // are of ancillary chunks, which it drops, and only its errors cut the image short.
    const bool partial = report.decoder == "JPEG" || !report.error.empty();
    findings.Warning(FindingKind::Decoder, picture.question, file, 0,
                     text + (partial ? ": l'immagine è decodificata solo in parte"
                                     : ": il decodificatore scarta parte dei dati del file"));
}

// The start is told from the area as the player sees it, the level and the lit pixels the
// editor's preview gives; the picture's own outline says only why the area is dark.
void ReportOutline(const std::string& file, const QuestionPicture& picture, cv::Size size,
                   const OutlineStudy& study, const StartMeasure& start, cv::Size area, Findings& findings)
{
    const std::string label = Label(picture);
    const auto warn = [&](FindingKind kind, std::string text) {
        findings.Warning(kind, picture.question, file, 0, label + std::move(text));
    };
    if (study.firstEdgeAt < kTop) {
        warn(FindingKind::BlackStart, "a 300 il contorno è vuoto: il giocatore vede l'area nera " +
                                          (start.firstShownAt >= 0 ? "finché non abbassa l'aiuto a " +
                                                                         std::to_string(start.firstShownAt)
                                                                   : "a ogni livello d'aiuto"));
    } else if (start.litAt300 < kFewLitPixels) {
        // Not one lit pixel is as black as an empty outline: a camera photo's thin lines,
        // averaged away.
        warn(start.StartsBlack() ? FindingKind::BlackStart : FindingKind::NearlyBlackStart,
             "a 300 il contorno ridotto nell'area accende solo " + std::to_string(start.litAt300) +
                 " pixel: il giocatore vede un'area quasi nera");
    }
    const double shownAtTop = study.shownShare[kTop];
    if (shownAtTop >= kNearlyComplete) {
        warn(FindingKind::NearlyWholeAt300, "a 300 si vede già il " +
                                                std::to_string(int(std::lround(100 * shownAtTop))) +
                                                "% del contorno: l'aiuto serve a poco");
    }
    if (FarSmaller(size, area)) {
        const double scale = std::min(double(area.width) / size.width, double(area.height) / size.height);
        warn(FindingKind::TooSmall, "immagine di " + SizeText(size) + ", molto più piccola dell'area di " +
                                        SizeText(area) + ": il gioco la ingrandisce " +
                                        std::to_string(int(scale)) + " volte e la mostra a quadretti");
    }
    if (const std::optional<cv::Size> suggested = SuggestedSize(size, area)) {
        warn(FindingKind::TooLarge,
             "immagine di " + SizeText(size) + ", molto più grande dell'area di " + SizeText(area) +
                 ": ridotta, il contorno si assottiglia; dimensione consigliata " + SizeText(*suggested));
    }
}
} // namespace

std::optional<OutlineStudy> CheckQuestionPicture(const std::string& base, const QuestionPicture& picture,
                                                 cv::Size area, Findings& findings)
{
    const std::optional<std::string> path = Found(base, picture, findings);
    if (!path)
        return std::nullopt;
    const std::string file = ShownPath(base, *path);
    const ReadFile read = Read(*path);
    const std::string refusal = Refusal(read.gate);
    if (!refusal.empty()) {
        findings.Error(FindingKind::PictureFile, picture.question, file, 0,
                       Label(picture) + refusal + "; " + kAreaStaysEmpty);
        return std::nullopt;
    }
    // Kept by file and bytes: the editor's check after an edit studies only what changed.
    const std::shared_ptr<const PictureStudy> study = SharedStudies().Of(*path, read.bytes, area);
    if (!study->decoded) {
        findings.Error(FindingKind::PictureFile, picture.question, file, 0,
                       Label(picture) + DecodingFailure(study->report) + "; " + kAreaStaysEmpty);
        return std::nullopt;
    }
    ReportDecoder(file, study->report, picture, findings);
    ReportOutline(file, picture, study->size, study->outline, study->start, area, findings);
    return study->outline;
}
