#include "FolderCheck.h"

#include "CatalogueCheck.h"
#include "FilesCheck.h"
#include "PictureCheck.h"
#include "Playthrough.h"

#include <DataFolder.h>

#include <algorithm>
#include <filesystem>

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
} // namespace

FolderCheck CheckFolder(const std::string& folder)
{
    const std::string base = std::filesystem::absolute(folder).lexically_normal().string();
    DataFolder::SetBase(base);
    FolderCheck check;
    const GamePlayed game = PlayOneGame();
    const CatalogueShape shape = CheckCatalogueShape(base, game, check.findings);
    CheckAnswers(game, shape, check.findings);

    for (std::size_t k = 0; k < game.questions.size(); ++k)
        check.questions.push_back(RowOf(int(k), game.questions[k]));
    for (int k : shape.intactQuestions) {
        QuestionRow& row = check.questions[std::size_t(k)];
        row.pictureName = ReadGameLine(PictureLine(k) - 1).text;
        const QuestionPicture picture{k, row.pictureName, shape.file};
        row.outline = CheckQuestionPicture(base, picture, check.findings);
    }
    CheckOtherFiles(base, check.findings);
    return check;
}
