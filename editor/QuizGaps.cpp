// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuizGaps.h"

#include "Catalogue.h"
#include "CatalogueSave.h"

#include <DataFolder.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace
{
// Tells the author what the quiz still lacks, in two forms: QuizGaps gives short Italian sentences
// about the whole quiz, and EditorFindings gives findings tied to a question or a file. Both take
// the questions with no right answer from NoRightAnswer, so they agree on which those are.
// Question indices count from 0 in the lists and gain 1 only where they enter a text or a line
// number. EditorFindings also walks the Config folder on disk, but changes nothing there.
QString Numbers(const std::vector<int>& questions)
{
    QStringList numbers;
    for (int k : questions)
        numbers << QString::number(k + 1);
    return numbers.join(QStringLiteral(", "));
}

// Gives the indices in ascending order. The test is a plain function pointer, so a lambda passed
// here must capture nothing.
std::vector<int> Lacking(const Catalogue& catalogue, bool (*lacks)(const Question&))
{
    std::vector<int> questions;
    for (std::size_t k = 0; k < catalogue.questions.size(); ++k)
        if (lacks(catalogue.questions[k]))
            questions.push_back(int(k));
    return questions;
}

std::vector<int> NoRightAnswer(const Catalogue& catalogue)
{
    return Lacking(catalogue, [](const Question& q) { return q.right < 0; });
}

// "le domande dalla 4 alla 10", said as one says it for one, two or more questions.
QString EmptyQuestions(int count)
{
    // With 3 questions of 10 the sentence reads "ha 3 domande su 10: le domande dalla 4 alla 10
    // saranno vuote".
    const int last = kQuestionsInAQuiz;
    const QString has = count == 0   ? QStringLiteral("non ha domande")
                        : count == 1 ? QStringLiteral("ha una domanda su %1").arg(last)
                                     : QStringLiteral("ha %1 domande su %2").arg(count).arg(last);
    // The caller passes a count below the full quiz, so first is at most last. Of ten, 9 questions
    // leave one empty, 8 leave a pair and 0 leave them all; otherwise a range is told, with
    // "dall'" before 8 and 11, whose Italian names begin with a vowel.
    const int first = count + 1;
    QString empty;
    if (first == last)
        empty = QStringLiteral("la domanda %1 sarà vuota").arg(last);
    else if (first + 1 == last)
        empty = QStringLiteral("le domande %1 e %2 saranno vuote").arg(first).arg(last);
    else if (first == 1)
        empty = QStringLiteral("tutte le %1 domande saranno vuote").arg(last);
    else
        empty = QStringLiteral("le domande %1 alla %2 saranno vuote")
                    .arg(first == 8 || first == 11 ? QStringLiteral("dall'%1").arg(first)
                                                    : QStringLiteral("dalla %1").arg(first))
                    .arg(last);
    return has + QStringLiteral(": ") + empty;
}

// Both sentences need a %1: the first takes a single number, the second the joined list, so
// indices 0 and 4 give "1, 5". An empty list adds nothing.
void TellLacking(QStringList& gaps, const std::vector<int>& questions, const QString& one,
                 const QString& many)
{
    if (questions.size() == 1)
        gaps << one.arg(questions.front() + 1);
    else if (!questions.empty())
        gaps << many.arg(Numbers(questions));
}
} // namespace

QStringList QuizGaps(const Catalogue& catalogue)
{
    QStringList gaps;
    const int count = int(catalogue.questions.size());
    if (count < kQuestionsInAQuiz)
        gaps << EmptyQuestions(count);
    TellLacking(gaps, NoRightAnswer(catalogue), QStringLiteral("la domanda %1 non ha una risposta esatta"),
                QStringLiteral("le domande %1 non hanno una risposta esatta"));
    TellLacking(gaps, Lacking(catalogue, [](const Question& q) { return q.picture.empty(); }),
                QStringLiteral("la domanda %1 non ha un'immagine"),
                QStringLiteral("le domande %1 non hanno un'immagine"));
    return gaps;
}

std::vector<Finding> EditorFindings(const Catalogue& catalogue, const std::string& base,
                                    const std::set<std::string>& leaveAtSave)
{
    std::vector<Finding> findings;
    // The line counts from 1 and is the last of the question's block of kLinesPerQuestion lines:
    // for k = 0 it is kLinesPerQuestion itself.
    for (int k : NoRightAnswer(catalogue))
        findings.push_back({Severity::Error, FindingKind::Answer, k, "Config/Config.txt",
                            kLinesPerQuestion * (k + 1),
                            "domanda " + std::to_string(k + 1) +
                                ": nessuna risposta è segnata come esatta (la si sceglie col suo pulsante)"});
    // Paths are compared as text, so both those put in here and those met in the walk are
    // normalized first; otherwise a used file spelled with a "./" would be listed as unused.
    std::set<fs::path> used;
    const auto use = [&](const std::string& name) {
        const DataFolder::FoundPath found = DataFolder::FindIn(base, name);
        if (found.match == DataFolder::NameMatch::Exact || found.match == DataFolder::NameMatch::Fallback)
            used.insert(fs::path(found.path).lexically_normal());
    };
    // Beside the questions' pictures: the catalogue, the copy a save keeps, the game's files.
    use(kCatalogueFile);
    use(BackupPath(kCatalogueFile));
    for (const char* name : kGameOwnFiles)
        use(name);
    for (const Question& question : catalogue.questions)
        use(question.picture);
    // The folder is taken from where Config.txt is found, so the walk and the lookups speak of the
    // same place.
    const fs::path config = fs::path(DataFolder::FindIn(base, "Config.txt").path).parent_path();
    // With an error code instead of exceptions, a folder that cannot be read ends the walk, and
    // the findings gathered so far are still returned.
    std::error_code error;
    for (fs::recursive_directory_iterator it(config, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error) && used.count(it->path().lexically_normal()) == 0) {
            // Only a file directly in Config can match: the names in leaveAtSave carry no folder,
            // so a file of the same name in a subfolder gets the other message.
            const bool leaves = it->path().parent_path() == config &&
                                leaveAtSave.count(it->path().filename().string()) > 0;
            findings.push_back({Severity::Warning, FindingKind::UnusedFile, std::nullopt,
                                it->path().lexically_relative(base).generic_string(), 0,
                                leaves
                                    ? "nessuna domanda usa più questa immagine, che l'editor aveva messo nel "
                                      "quiz: il salvataggio la toglie dalla cartella"
                                    : "nessuna domanda usa questo file: l'editor non lo cancella"});
        }
    return findings;
}
