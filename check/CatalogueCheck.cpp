#include "CatalogueCheck.h"

#include "AuthorLines.h"
#include "Findings.h"
#include "Playthrough.h"
#include "TextCheck.h"
#include "Texts.h"

#include <AnsiText.h>
#include <CatalogueReader.h>
#include <DataFolder.h>
#include <QuizGame.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
// The game reads lines 0 to 49: ten questions of five lines.
constexpr int kLinesRead = QuizGame::kLastPictureCursor;
constexpr int kLinesPerQuestion = 5;
constexpr int kQuestions = kLinesRead / kLinesPerQuestion;
const char kCatalogue[] = "Config.txt";

std::string LineList(const std::vector<int>& lines)
{
    if (lines.size() == 1)
        return "la riga " + std::to_string(lines.front());
    return "le righe da " + std::to_string(lines.front()) + " a " + std::to_string(lines.back());
}

void CheckLongLine(const CatalogueShape& shape, int n, const std::vector<std::string>& author,
                   const std::vector<LineRead>& read, Findings& findings)
{
    std::vector<int> emptied;
    for (int m = n + 1; m < kLinesRead && m < int(author.size()); ++m)
        if (!author[std::size_t(m)].empty() && read[std::size_t(m)].text.empty())
            emptied.push_back(m + 1);
    std::string text = "riga di " + std::to_string(author[std::size_t(n)].size()) +
                       " caratteri, più di " + std::to_string(CatalogueReader::kMaxLine) +
                       ": il gioco ne legge solo i primi " + std::to_string(CatalogueReader::kMaxLine);
    if (!emptied.empty())
        text += " e trova vuote " + LineList(emptied);
    findings.Error(shape.file, n + 1, text);
}

void CheckLineCount(const CatalogueShape& shape, int lines, bool gameEnds, Findings& findings)
{
    if (lines >= kLinesRead)
        return;
    std::string text = "solo " + std::to_string(lines) + (lines == 1 ? " riga" : " righe") +
                       ", meno delle " + std::to_string(kLinesRead) + " di dieci domande: ";
    text += gameEnds ? "le ultime domande leggono righe che mancano"
                     : "il gioco non finisce mai, finché il giocatore non preme Stop";
    findings.Error(shape.file, 0, text);
}

// How a correct answer differs from an answer that the player would take for the same.
std::string Likeness(const std::string& answer, const std::string& correct)
{
    const QString a = AnsiText::ToQt(answer);
    const QString c = AnsiText::ToQt(correct);
    if (a.compare(c, Qt::CaseInsensitive) == 0)
        return "maiuscole/minuscole";
    if (a.simplified() == c.simplified())
        return "spazi";
    if (a.simplified().compare(c.simplified(), Qt::CaseInsensitive) == 0)
        return "maiuscole/minuscole e spazi";
    return {};
}

void CheckCorrectAnswer(const CatalogueShape& shape, int k, const QuestionSeen& question, Findings& findings)
{
    const auto& answers = question.answers;
    if (std::find(answers.begin(), answers.end(), question.correct) != answers.end())
        return;
    std::string text = "domanda " + std::to_string(k + 1) + ": la risposta esatta " + Quoted(question.correct) +
                       " non è, byte per byte, nessuna delle tre risposte: nessuna risposta vale come esatta";
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const std::string likeness = Likeness(answers[i], question.correct);
        if (!likeness.empty()) {
            text += "; somiglia alla risposta " + std::to_string(i + 1) + " " + Quoted(answers[i]) + " (" +
                    likeness + ")";
            break;
        }
    }
    findings.Error(shape.file, PictureLine(k) + 4, text);
}

void CheckEqualAnswers(const CatalogueShape& shape, int k, const QuestionSeen& question, Findings& findings)
{
    const auto& answers = question.answers;
    for (std::size_t j = 1; j < answers.size(); ++j)
        for (std::size_t i = 0; i < j; ++i)
            if (answers[i] == answers[j]) {
                findings.Warning(shape.file, PictureLine(k) + int(j) + 1,
                                 "domanda " + std::to_string(k + 1) + ": le risposte " + std::to_string(i + 1) +
                                     " e " + std::to_string(j + 1) + " sono uguali (" + Quoted(answers[j]) + ")");
                break;
            }
}
void ReportMissing(const std::string& base, const DataFolder::FoundPath& found, CatalogueShape& shape,
                   Findings& findings)
{
    // A missing catalogue's would-be path lies in the Config folder as the game finds it.
    std::error_code error;
    shape.folderPresent = found.path.empty() || fs::is_directory(fs::path(found.path).parent_path(), error);
    if (shape.folderPresent) {
        findings.Error(shape.file, 0, "catalogo mancante: il gioco presenta dieci domande vuote");
        return;
    }
    std::string text = "cartella dei dati mancante: il gioco presenta dieci domande vuote, senza immagini né suoni";
    if (fs::exists(fs::path(base) / kCatalogue, error))
        text += "; va indicata la cartella che contiene Config, non Config stessa";
    findings.Error("Config", 0, text);
}
} // namespace

int PictureLine(int question)
{
    return kLinesPerQuestion * question + 1;
}

CatalogueShape CheckCatalogueShape(const std::string& base, const GamePlayed& game, Findings& findings)
{
    CatalogueShape shape;
    const DataFolder::FoundPath found = DataFolder::FindIn(base, kCatalogue);
    shape.file = found.path.empty() ? std::string("Config/") + kCatalogue : ShownPath(base, found.path);
    if (found.path.empty() || found.match == DataFolder::NameMatch::Missing || !std::ifstream(found.path)) {
        ReportMissing(base, found, shape, findings);
        return shape;
    }
    shape.present = true;
    const std::string& path = found.path;
    if (found.match == DataFolder::NameMatch::Fallback)
        findings.Warning(shape.file, 0, FoundOnlyAs(kCatalogue));
    CheckTextEncoding(path, shape.file, findings);
    const std::vector<std::string> author = ReadAuthorLines(path);
    std::vector<LineRead> read;
    for (int n = 0; n < kLinesRead; ++n)
        read.push_back(ReadGameLine(n));

    int firstLong = kLinesRead;
    for (int n = 0; n < kLinesRead && n < int(author.size()); ++n) {
        if (int(author[std::size_t(n)].size()) > CatalogueReader::kMaxLine) {
            firstLong = std::min(firstLong, n);
            CheckLongLine(shape, n, author, read, findings);
        }
    }
    CheckLineCount(shape, int(author.size()), game.ends, findings);

    for (int k = 0; k < kQuestions && k < int(game.questions.size()); ++k) {
        const int last = PictureLine(k) + kLinesPerQuestion - 2; // from 0
        if (last < int(author.size()) && last < firstLong)
            shape.intactQuestions.push_back(k);
    }
    return shape;
}

void CheckAnswers(const GamePlayed& game, const CatalogueShape& shape, Findings& findings)
{
    for (int k : shape.intactQuestions) {
        const QuestionSeen& question = game.questions[std::size_t(k)];
        CheckCorrectAnswer(shape, k, question, findings);
        CheckEqualAnswers(shape, k, question, findings);
    }
}
