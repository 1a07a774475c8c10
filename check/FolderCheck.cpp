// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FolderCheck.h"

#include "CatalogueCheck.h"
#include "FilesCheck.h"
#include "PictureCheck.h"
#include "Playthrough.h"

#include <DataFolder.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
QuestionRow RowOf(int k, const QuestionSeen& question)
{
    QuestionRow row;
    row.number = k + 1;
    row.answers = question.answers;
    const auto right = std::find(question.answers.begin(), question.answers.end(), question.correct);
    row.rightAnswer = right == question.answers.end() ? -1 : int(right - question.answers.begin());
    return row;
}
// A 12-megapixel photo takes the best part of a second to study, and each picture is
// studied on its own, as many at once as StudiesAtOnce says. The findings keep the order
// of the questions.
void CheckPictures(const std::string& base, const CatalogueShape& shape, cv::Size area, FolderCheck& check)
{
    const std::vector<int>& questions = shape.checkedQuestions;
    std::vector<Findings> found(questions.size());
    for (int k : questions)
        check.questions[std::size_t(k)].pictureName = shape.pictureNames[std::size_t(k)];
    std::atomic<std::size_t> next{0};
    auto work = [&]() {
        for (std::size_t i = next++; i < questions.size(); i = next++) {
            QuestionRow& row = check.questions[std::size_t(questions[i])];
            row.outline =
                CheckQuestionPicture(base, {questions[i], row.pictureName, shape.file}, area, found[i]);
        }
    };
    const std::size_t workers = std::min(StudiesAtOnce(), questions.size());
    std::vector<std::thread> threads;
    // A thread that cannot start (the system out of threads) leaves its share to the ones
    // that did, down to this one alone.
    try {
        for (std::size_t i = 1; i < workers; ++i)
            threads.emplace_back(work);
    } catch (const std::system_error&) {
    }
    work();
    for (std::thread& thread : threads)
        thread.join();
    for (const Findings& findings : found)
        for (const Finding& finding : findings.All())
            check.findings.Add(finding);
}
} // namespace

std::size_t StudiesAtOnce()
{
    constexpr int kMostStudiesAtOnce = 4;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int usable = sched_getaffinity(0, sizeof cores, &cores) == 0
                           ? CPU_COUNT(&cores)
                           : int(std::thread::hardware_concurrency());
    return std::size_t(std::clamp(usable, 1, kMostStudiesAtOnce));
}

FolderCheck CheckFolder(const std::string& folder, cv::Size area)
{
    const std::string base = std::filesystem::absolute(folder).lexically_normal().string();
    FolderCheck check;
    const GamePlayed game = PlayOneGame(DataFolder(base));
    const CatalogueShape shape = CheckCatalogueShape(base, game, check.findings);
    CheckAnswers(shape, check.findings);

    for (std::size_t k = 0; k < game.questions.size(); ++k)
        check.questions.push_back(RowOf(int(k), game.questions[k]));
    CheckPictures(base, shape, area, check);
    if (shape.folderPresent)
        CheckOtherFiles(base, check.findings);
    return check;
}
