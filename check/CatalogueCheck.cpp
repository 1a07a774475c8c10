// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CatalogueCheck.h"

#include "AnswerBox.h"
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
constexpr int kQuestions = kLinesRead / kLinesPerQuestion;
const char kCatalogue[] = "Config.txt";

// Needs a non-empty list in rising order, as front and back are read unchecked. Only the two ends
// are named: {7, 8, 9} becomes "le righe da 7 a 9".
std::string LineList(const std::vector<int>& lines)
{
    if (lines.size() == 1)
        return "la riga " + std::to_string(lines.front());
    return "le righe da " + std::to_string(lines.front()) + " a " + std::to_string(lines.back());
}

// A line's text as the game's reader keeps it, were the lines before it all short enough.
std::string AsTheGameReads(const std::string& line)
{
    // A NUL ends the text early. Without one, find returns npos, the largest size_t, so the
    // minimum is kMaxLine.
    return line.substr(0, std::min(line.find('\0'), std::size_t(CatalogueReader::kMaxLine)));
}

// Finds the damage of one long line by setting the author's lines beside what the game's reader
// returned. The caller passes n, counted from 0, only for a line longer than kMaxLine, and read
// must hold kLinesRead entries.
void CheckLongLine(const CatalogueShape& shape, int n, const AuthorText& author,
                   const std::vector<LineRead>& read, Findings& findings)
{
    const std::vector<std::string>& lines = author.lines;
    std::vector<int> emptied;
    // A line counts as emptied only when the author wrote something there and the game got
    // nothing; a line the author left blank is no loss. The scan stops at the shorter of the two
    // ranges, and m + 1 turns the index into the number an editor shows.
    for (int m = n + 1; m < kLinesRead && m < int(lines.size()); ++m)
        if (!lines[std::size_t(m)].empty() && read[std::size_t(m)].text.empty())
            emptied.push_back(m + 1);
    // Only the last line can have been broken off by the reading bound. Its size is then just the
    // part that was read, so the message says "oltre" before the number.
    const bool cut = author.cut && n + 1 == int(lines.size());
    std::string text = "riga di " + std::string(cut ? "oltre " : "") +
                       std::to_string(lines[std::size_t(n)].size()) + " caratteri, più di " +
                       std::to_string(CatalogueReader::kMaxLine) + ": il gioco ne legge solo i primi " +
                       std::to_string(CatalogueReader::kMaxLine);
    if (!emptied.empty())
        text += " e trova vuote " + LineList(emptied);
    // The finding goes to the long line itself, not to the emptied ones, since shortening it is
    // what brings them back.
    findings.Error(FindingKind::Lines, QuestionOfCatalogueLine(n + 1), shape.file, n + 1, text);
}

// Takes the number of lines read, which the caller caps at kLinesRead, so equality means that
// there are enough. The caller must not pass the count of a reading that was cut, as that says
// nothing about the real length.
void CheckLineCount(const CatalogueShape& shape, int lines, bool gameEnds, Findings& findings)
{
    if (lines >= kLinesRead)
        return;
    std::string text = "solo " + std::to_string(lines) + (lines == 1 ? " riga" : " righe") + ", meno delle " +
                       std::to_string(kLinesRead) + " di dieci domande: ";
    // What the player meets depends on the simulated game: either it reaches its end with the last
    // questions lacking lines, or it goes on until Stop.
    text += gameEnds ? "le ultime domande leggono righe che mancano"
                     : "il gioco non finisce mai, finché il giocatore non preme Stop";
    findings.Error(FindingKind::Lines, std::nullopt, shape.file, 0, text);
}

// Form D splits a letter from its accent, so "è" becomes "e" followed by a combining grave, and
// dropping the non-spacing marks leaves "e". Letters without such marks pass through.
QString WithoutAccents(const QString& text)
{
    QString bare;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            bare += c;
    return bare;
}

// How a correct answer differs from an answer that the player would take for the same:
// the fewest of letter case, blanks and accents that make the two equal.
std::string Likeness(const std::string& answer, const std::string& correct)
{
    // One way of making two texts more alike, with the name that the message gives it. A plain
    // function pointer is enough because the lambdas below capture nothing.
    struct Folding
    {
        const char* name;
        QString (*fold)(const QString&);
    };
    // The position is the bit in the subsets below: 1 is letter case, 2 blanks, 4 accents.
    // Reordering the entries changes which names each subset stands for. The blanks entry trims
    // the ends and shrinks inner runs to one space, so "a  b " matches "a b" but "ab" does not.
    static const Folding foldings[] = {
        {"maiuscole/minuscole", [](const QString& t) { return t.toCaseFolded(); }},
        {"spazi", [](const QString& t) { return t.simplified(); }},
        {"accenti", WithoutAccents},
    };
    // Subsets of the three, the smaller first: 1, 2, 4, 3, 5, 6, 7.
    for (const unsigned subset : {1u, 2u, 4u, 3u, 5u, 6u, 7u}) {
        // Each subset starts again from the original texts; otherwise the foldings of the earlier
        // subsets would pile up and the names would no longer explain the match.
        QString a = AnsiText::ToQt(answer);
        QString c = AnsiText::ToQt(correct);
        std::vector<std::string> names;
        for (unsigned i = 0; i < 3; ++i) {
            // Subset 5 is 1 + 4, so it folds case and accents and leaves blanks alone.
            if (subset & (1u << i)) {
                a = foldings[i].fold(a);
                c = foldings[i].fold(c);
                names.push_back(foldings[i].name);
            }
        }
        // The first match wins, and the order of the subsets makes it one with the fewest
        // foldings. "Perché " against "perche" fails the first six and matches at 7. The two texts
        // must differ on entry: equal ones would match at once and be blamed on letter case.
        if (a == c) {
            // Joins the names as an Italian list: "maiuscole/minuscole, spazi e accenti" for
            // three, "spazi e accenti" for two.
            std::string joined = names.front();
            for (std::size_t i = 1; i < names.size(); ++i)
                joined += (i + 1 == names.size() ? " e " : ", ") + names[i];
            return joined;
        }
    }
    // Empty tells the caller that the two answers are not alike even with all three foldings.
    return {};
}

// The comparison is on exact bytes, with no folding; Likeness is used only to explain a failure,
// never to accept an answer.
void CheckCorrectAnswer(const CatalogueShape& shape, int k, const QuestionSeen& question, Findings& findings)
{
    const auto& answers = question.answers;
    if (std::find(answers.begin(), answers.end(), question.correct) != answers.end())
        return;
    std::string text = "domanda " + std::to_string(k + 1) + ": la risposta esatta " +
                       Quoted(question.correct) +
                       " non è, byte per byte, nessuna delle tre risposte: nessuna risposta vale come esatta";
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const std::string likeness = Likeness(answers[i], question.correct);
        if (!likeness.empty()) {
            text += "; somiglia alla risposta " + std::to_string(i + 1) + " " + Quoted(answers[i]) + " (" +
                    likeness + ")";
            // One lookalike is enough for the message, and it is the first in the order of the
            // answers.
            break;
        }
    }
    findings.Error(FindingKind::Answer, k, shape.file, PictureLine(k) + 4, text);
}

void CheckEqualAnswers(const CatalogueShape& shape, int k, const QuestionSeen& question, Findings& findings)
{
    const auto& answers = question.answers;
    for (std::size_t j = 1; j < answers.size(); ++j)
        for (std::size_t i = 0; i < j; ++i)
            if (answers[i] == answers[j]) {
                // Two empty answers are the same, but nothing to quote.
                findings.Warning(FindingKind::Answer, k, shape.file, PictureLine(k) + int(j) + 1,
                                 "domanda " + std::to_string(k + 1) + ": le risposte " +
                                     std::to_string(i + 1) + " e " + std::to_string(j + 1) +
                                     (answers[j].empty() ? " sono entrambe vuote"
                                                         : " sono uguali (" + Quoted(answers[j]) + ")"));
                // Stops at the first equal answer, so three equal answers give two warnings, 2
                // with 1 and 3 with 1, and not a third for 3 with 2.
                break;
            }
}
// The answer box shows the start of an answer; a player never sees the rest.
void CheckAnswerWidths(const CatalogueShape& shape, int k, const QuestionSeen& question, Findings& findings)
{
    // The count of characters serves as a count of bytes both in the comparison and in substr,
    // which holds because the text is Windows-1252, one byte to a character.
    for (std::size_t i = 0; i < question.answers.size(); ++i) {
        const std::string& answer = question.answers[i];
        const int shown = AnswerCharactersShown(answer);
        if (shown < int(answer.size()))
            findings.Warning(FindingKind::Answer, k, shape.file, PictureLine(k) + int(i) + 1,
                             "domanda " + std::to_string(k + 1) + ": la risposta " + std::to_string(i + 1) +
                                 " è più larga del riquadro del gioco, che ne mostra solo " +
                                 Quoted(answer.substr(0, std::size_t(shown))));
    }
}

// What a catalogue that the game cannot open is, when it is there at all.
std::string NotAFile(const fs::path& path)
{
    // With an error code, status does not throw. It follows symbolic links, so a link to a folder
    // is reported as a folder.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    switch (status.type()) {
    case fs::file_type::directory:
        return "è una cartella, non un file";
    case fs::file_type::fifo:
        return "è una FIFO (pipe con nome), non un file";
    case fs::file_type::block:
    case fs::file_type::character:
        return "è un dispositivo, non un file";
    case fs::file_type::socket:
        return "è un socket, non un file";
    case fs::file_type::regular:
        return "non si può leggere (permessi)";
    // Covers a path that does not exist and one whose status cannot be had; the empty text sends
    // the caller on to the messages for a missing catalogue.
    default:
        return {};
    }
}

// Reports exactly one finding, trying the causes from the most specific: something is there but is
// no readable file, the Config folder is there without a catalogue, the folder itself is missing.
void ReportMissing(const std::string& base, const DataFolder::FoundPath& found, CatalogueShape& shape,
                   Findings& findings)
{
    const std::string what =
        NotAFile(found.path.empty() ? fs::path(base) / "Config" / kCatalogue : fs::path(found.path));
    // Leaves folderPresent at its default of true, since something was found at the catalogue's
    // place.
    if (!what.empty()) {
        findings.Error(FindingKind::Catalogue, std::nullopt, shape.file, 0,
                       "catalogo che " + what + ": la partita non può iniziare");
        return;
    }
    // A missing catalogue's would-be path lies in the Config folder as the game finds it.
    std::error_code error;
    // With no path to take a parent from, the folder counts as present. An error from is_directory
    // gives false, which counts as missing.
    shape.folderPresent = found.path.empty() || fs::is_directory(fs::path(found.path).parent_path(), error);
    if (shape.folderPresent) {
        findings.Error(FindingKind::Catalogue, std::nullopt, shape.file, 0,
                       "catalogo mancante: la partita non può iniziare");
        return;
    }
    std::string text =
        "cartella dei dati mancante: il gioco non trova il quiz e chiede di sceglierne un altro";
    // A catalogue lying directly in the base suggests that Config itself was given instead of the
    // folder that holds it.
    if (fs::exists(fs::path(base) / kCatalogue, error))
        text += "; va indicata la cartella che contiene Config, non Config stessa";
    findings.Error(FindingKind::Folder, std::nullopt, "Config", 0, text);
}
} // namespace

int PictureLine(int question)
{
    return kLinesPerQuestion * question + 1;
}

// Locates the catalogue, reads it twice, once as the author sees it and once through the game's
// reader, and reports where the two part. What it leaves in the shape is the author's text trimmed
// to the game's limits, which CheckAnswers then works on.
CatalogueShape CheckCatalogueShape(const std::string& base, const GamePlayed& game, Findings& findings)
{
    CatalogueShape shape;
    const DataFolder::FoundPath found = DataFolder::FindIn(base, kCatalogue);
    shape.file = found.path.empty() ? std::string("Config/") + kCatalogue : ShownPath(base, found.path);
    // After this return present is false and the lists stay empty, so later checks that loop over
    // the questions have nothing to do.
    if (found.path.empty() || found.match == DataFolder::NameMatch::Missing || !std::ifstream(found.path)) {
        ReportMissing(base, found, shape, findings);
        return shape;
    }
    shape.present = true;
    const std::string& path = found.path;
    if (found.match == DataFolder::NameMatch::Fallback)
        findings.Warning(FindingKind::Catalogue, std::nullopt, shape.file, 0, FoundOnlyAs(kCatalogue));
    CheckTextEncoding(path, shape.file, findings, QuestionOfCatalogueLine);
    const AuthorText author = ReadAuthorText(path, kLinesRead);
    const std::vector<std::string>& lines = author.lines;
    std::vector<LineRead> read;
    const DataFolder folder(base);
    // Reads all kLinesRead lines even when the file has fewer, so that CheckLongLine can index
    // read with any line number the game uses.
    for (int n = 0; n < kLinesRead; ++n)
        read.push_back(ReadGameLine(folder, n));

    for (int n = 0; n < int(lines.size()); ++n) {
        if (int(lines[std::size_t(n)].size()) > CatalogueReader::kMaxLine)
            CheckLongLine(shape, n, author, read, findings);
    }
    // Past the bound the file may hold any number of lines more.
    if (!author.cut)
        CheckLineCount(shape, int(lines.size()), game.ends, findings);

    for (int k = 0; k < kQuestions; ++k) {
        const int first = PictureLine(k) - 1;
        if (first + kLinesPerQuestion > int(lines.size()))
            break;
        shape.checkedQuestions.push_back(k);
        // Offset 0 within a question is the picture name, 1 to 3 are the answers and 4 is the
        // correct one.
        const auto text = [&](int i) { return AsTheGameReads(lines[std::size_t(first + i)]); };
        shape.written.push_back({{text(1), text(2), text(3)}, text(4)});
    }
    shape.pictureNames.resize(shape.written.size());
    for (std::size_t k = 0; k < shape.written.size(); ++k)
        shape.pictureNames[k] = AsTheGameReads(lines[std::size_t(PictureLine(int(k)) - 1)]);
    return shape;
}

// Needs a shape filled by CheckCatalogueShape, where each number in checkedQuestions is also a
// valid index into written.
void CheckAnswers(const CatalogueShape& shape, Findings& findings)
{
    for (int k : shape.checkedQuestions) {
        const QuestionSeen& question = shape.written[std::size_t(k)];
        CheckCorrectAnswer(shape, k, question, findings);
        CheckEqualAnswers(shape, k, question, findings);
        CheckAnswerWidths(shape, k, question, findings);
    }
}
