// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Playthrough.h"

#include <CatalogueReader.h>
#include <GameView.h>
#include <QuizGame.h>


namespace
{
// Plays a game with no dialog and reads single catalogue lines, both through the game's own
// classes. PlayOneGame gives QuizGame a view that keeps just the answer texts and the end signal,
// and copies those texts between one submission and the next. ReadGameLine makes a new reader for
// each call, so no cursor position carries over.
constexpr int kQuestionsInAGame = kQuestionsPerGame;

// Stands in for the dialog: it keeps what the game shows and draws nothing.
class RecordingView : public GameView
{
public:
    void EnableGo(bool) override {}
    void EnableAnswerChoices(bool) override {}
    // An index outside 0 to 2 throws here instead of writing past the array.
    void SetAnswerText(int index, const std::string& text) override { m_answers.at(std::size_t(index)) = text; }
    void SetScoreText(const std::string&) override {}
    void SetMessageText(const std::string&) override {}
    void ShowOutline(const std::string&, int) override {}
    void ShowFullPicture() override {}
    void ShowResultPicture(const std::string&, bool) override {}
    void DropQuestionPicture() override {}
    void PrepareNextPicture(const std::string&) override {}
    void PlaySoundFile(const std::string&) override {}
    void Flush() override {}
    void Pause(int) override {}
    void SetSliderRange(int, int) override {}
    void SetSliderPosition(int) override {}
    void DeselectAnswerChoices() override {}
    void ShowFinalMessage(const std::string&, const std::string&) override { ended = true; }
    void ShowProblem(const std::string&) override {}
    void RepaintAll() override {}

    const std::array<std::string, 3>& Answers() const { return m_answers; }
    bool ended = false;

private:
    std::array<std::string, 3> m_answers;
};
} // namespace

GamePlayed PlayOneGame(const DataFolder& folder)
{
    RecordingView view;
    QuizGame game(view, folder);
    game.Init();
    game.Start();
    GamePlayed played;
    for (int go = 0; go < kQuestionsInAGame && !view.ended; ++go) {
        // Copied before the submission, since the view holds one set of answers and later texts
        // overwrite it.
        played.questions.push_back({view.Answers(), game.CorrectAnswer()});
        game.SubmitAnswer(QuizGame::kMaxThreshold);
    }
    played.ends = view.ended;
    return played;
}

LineRead ReadGameLine(const DataFolder& folder, int n)
{
    CatalogueReader reader(folder);
    LineRead line;
    if (n == 0) {
        line.text = reader.ReadPictureName();
        line.found = reader.GetPictureCursor() != 0;
        return line;
    }
    // The answer cursor starts at line 1 and may be moved anywhere.
    reader.SkipAnswerLines(n - 1);
    line.text = reader.ReadAnswer();
    // The skip moves the cursor from 1 to n, so for n = 3 it skips 2 lines; a cursor still at 3
    // after the read means no line was taken.
    line.found = reader.GetAnswerCursor() != n;
    return line;
}
