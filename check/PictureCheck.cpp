#include "PictureCheck.h"

#include "CatalogueCheck.h"
#include "DecoderReport.h"
#include "Findings.h"
#include "PictureArea.h"
#include "Texts.h"

#include <ContourRenderer.h>
#include <PictureHeader.h>
#include <PicturePresenter.h>
#include <QuizGame.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
constexpr int kTop = QuizGame::kMaxThreshold;
const char kAreaStaysEmpty[] = "l'area dell'immagine resta vuota";

// Fewer lit pixels than this in the whole area read as black to the player.
constexpr int kFewLitPixels = 150;
// A share of the outline at 300 from which help reveals little more.
constexpr double kNearlyComplete = 0.8;
// A picture reduced by more than this in both directions loses its thin edges.
constexpr double kFarLarger = 4.0;

std::string Label(const QuestionPicture& picture)
{
    return "domanda " + std::to_string(picture.question + 1) + ": ";
}

std::string SizeText(cv::Size size)
{
    return std::to_string(size.width) + "×" + std::to_string(size.height);
}

bool FoundAsFile(const QuestionPicture& picture, Findings& findings)
{
    const int line = PictureLine(picture.question);
    if (picture.name.empty()) {
        findings.Error(picture.catalogueFile, line, Label(picture) + "nome dell'immagine vuoto: " + kAreaStaysEmpty);
        return false;
    }
    if (picture.path.empty()) {
        findings.Error(picture.catalogueFile, line,
                       Label(picture) + "immagine " + Quoted(picture.name) +
                           " rifiutata: il nome è assoluto, esce dalla cartella Config o non indica un file; " +
                           kAreaStaysEmpty);
        return false;
    }
    std::error_code error;
    if (!fs::exists(picture.path, error)) {
        findings.Error(picture.catalogueFile, line,
                       Label(picture) + "immagine " + Quoted(picture.name) + " non trovata: " + kAreaStaysEmpty);
        return false;
    }
    return true;
}

std::optional<cv::Size> DeclaredSize(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return DeclaredPictureSize(file);
}

void ReportUnreadable(const std::string& file, const QuestionPicture& picture, Findings& findings)
{
    const std::optional<cv::Size> size = DeclaredSize(picture.path);
    if (size && std::max(size->width, size->height) >= PicturePresenter::kMaxSide) {
        findings.Error(file, 0,
                       Label(picture) + "immagine di " + SizeText(*size) + ", troppo grande: un lato di " +
                           std::to_string(PicturePresenter::kMaxSide) + " pixel o più non viene mai disegnato; " +
                           kAreaStaysEmpty);
        return;
    }
    findings.Error(file, 0,
                   Label(picture) + "immagine illeggibile (formato sconosciuto o file danneggiato): " +
                       kAreaStaysEmpty);
}

void ReportDecoder(const std::string& file, const QuestionPicture& picture, Findings& findings)
{
    const DecoderReport report = ReportOfDecoder(picture.path);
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
    findings.Warning(file, 0, text + ": l'immagine è decodificata solo in parte");
}

void ReportOutline(const std::string& file, const QuestionPicture& picture, cv::Size size,
                   const OutlineStudy& study, Findings& findings)
{
    const std::string label = Label(picture);
    if (study.firstEdgeAt < kTop) {
        findings.Warning(file, 0,
                         label + "a 300 il contorno è vuoto: il giocatore vede l'area nera " +
                             (study.firstEdgeAt >= 0 ? "finché non abbassa l'aiuto a " + std::to_string(study.firstEdgeAt)
                                                     : "a ogni livello d'aiuto"));
    } else if (study.litInAreaAt300 < kFewLitPixels) {
        findings.Warning(file, 0,
                         label + "a 300 il contorno ridotto nell'area accende solo " +
                             std::to_string(study.litInAreaAt300) + " pixel: il giocatore vede un'area quasi nera");
    }
    const double shownAtTop = study.shownShare[kTop];
    if (shownAtTop >= kNearlyComplete) {
        findings.Warning(file, 0,
                         label + "a 300 si vede già il " + std::to_string(int(std::lround(100 * shownAtTop))) +
                             "% del contorno: l'aiuto serve a poco");
    }
    const double scale = std::max(double(kPictureArea.width) / size.width, double(kPictureArea.height) / size.height);
    if (scale * kFarLarger < 1.0) {
        const cv::Size suggested(int(std::lround(size.width * scale)), int(std::lround(size.height * scale)));
        findings.Warning(file, 0,
                         label + "immagine di " + SizeText(size) + ", molto più grande dell'area di " +
                             SizeText(kPictureArea) + ": ridotta, il contorno si assottiglia; dimensione consigliata " +
                             SizeText(suggested));
    }
}
} // namespace

std::optional<OutlineStudy> CheckQuestionPicture(const std::string& base, const QuestionPicture& picture,
                                                 Findings& findings)
{
    if (!FoundAsFile(picture, findings))
        return std::nullopt;
    const std::string file = ShownPath(base, picture.path);
    ContourRenderer renderer;
    // The dialog draws nothing of a picture with a side over the limit.
    if (!renderer.LoadPicture(picture.path) ||
        std::max(renderer.Picture()->cols, renderer.Picture()->rows) >= PicturePresenter::kMaxSide) {
        ReportUnreadable(file, picture, findings);
        return std::nullopt;
    }
    ReportDecoder(file, picture, findings);
    const cv::Mat& shown = *renderer.Picture();
    OutlineStudy study = StudyOutline(shown);
    ReportOutline(file, picture, shown.size(), study, findings);
    return study;
}
