// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuizGame.h"

#include "DataFolder.h"
#include "GameView.h"

#include <string>

namespace
{
// Must agree with the size of m_answerTexts, which the loops below index up to this count.
constexpr int kAnswers = 3;
// The reader's answer cursor steps over the correct-answer line and the next
// record's picture line.
constexpr int kLinesBetweenAnswerGroups = 2;
// An answer box is read back through a buffer of 260, its terminator included: a chosen
// answer is the first 259 characters of its text.
constexpr std::size_t kAnswerBoxRead = 259;

const char kRightText[] = "Risposta Esatta!";
const char kWrongText[] = "Risposta Sbagliata!";
const char kFinalText[] = "Fine del gioco.\r\n Punteggio Finale: ";
const char kFinalTitle[] = "Sagomino!";
// Windows-1252, as every text of the game.
const char kNoGame[] = "\r\nSenza catalogo la partita non pu\xF2 iniziare.";
const char kCatalogueMissing[] = "Manca il catalogo delle domande Config.txt nella cartella Config.";
// A hex escape swallows every hex digit after it; here the blank ends it, where a letter from a to
// f would become part of the character.
const char kCatalogueNotAFile[] = "Il catalogo delle domande Config/Config.txt non \xE8 un file.";
const char kCatalogueUnreadable[] = "Il catalogo delle domande Config/Config.txt non si pu\xF2 leggere.";
} // namespace

void QuizGame::Init()
{
    m_running = false;
    m_view.SetSliderRange(0, kMaxThreshold);
    m_view.SetSliderPosition(kMaxThreshold);
    m_score = 0;
    m_view.EnableGo(false);
    m_view.EnableAnswerChoices(false);
    PrepareNextPicture();
}

// Without a catalogue every read comes back empty, and empty answers would all count
// as right: a game of nothing would score full marks. No game starts instead.
bool QuizGame::CatalogueCanBePlayed()
{
    switch (m_reader.Check()) {
    case CatalogueReader::Availability::Readable:
        return true;
    case CatalogueReader::Availability::Missing:
        m_view.ShowProblem(std::string(kCatalogueMissing) + kNoGame);
        return false;
    case CatalogueReader::Availability::NotAFile:
        m_view.ShowProblem(std::string(kCatalogueNotAFile) + kNoGame);
        return false;
    case CatalogueReader::Availability::Unreadable:
        m_view.ShowProblem(std::string(kCatalogueUnreadable) + kNoGame);
        return false;
    }
    return false;
}

// Relies on the cursors standing at the first record: a new reader begins there, and Stop and
// EndGame rewind to it. A refused start changes neither the score nor the running state.
void QuizGame::Start()
{
    if (!CatalogueCanBePlayed())
        return;
    m_running = true;
    m_score = 0;
    m_view.EnableGo(true);
    m_view.EnableAnswerChoices(true);
    PresentNextQuestion();
}

void QuizGame::Stop()
{
    m_running = false;
    m_view.EnableGo(false);
    ClearAnswersAndScore();
    m_view.RepaintAll();
    m_view.DropQuestionPicture();
    m_reader.Rewind();
    // Must follow the rewind, so that the picture worked out is the first record's.
    PrepareNextPicture();
}

// The index must be 0 to 2; it is not checked. The choice is copied here, and JudgeAnswer compares
// that copy.
void QuizGame::SelectAnswer(int index)
{
    m_chosenAnswer = m_answerTexts[index].substr(0, kAnswerBoxRead);
}

void QuizGame::SubmitAnswer(int sliderPosition)
{
    m_view.ShowFullPicture();
    JudgeAnswer(sliderPosition);
    m_view.SetScoreText(std::to_string(m_score));
    m_view.Flush();
    m_view.Pause(kPauseMs);

    m_view.SetMessageText("");
    m_view.ShowResultPicture(m_folder.PathOf(kWaitPicture), true);
    m_view.SetSliderPosition(kMaxThreshold);
    m_view.DeselectAnswerChoices();

    if (m_reader.GetPictureCursor() >= kLastPictureCursor)
        EndGame();
    else
        PresentNextQuestion();
}

// m_picturePath outlives the game, so without the test a repaint afterwards would draw the old
// outline again.
void QuizGame::SliderRedrawn(int sliderPosition)
{
    if (m_running)
        m_view.ShowOutline(m_picturePath, sliderPosition);
}

std::string QuizGame::NextPicturePath() const
{
    CatalogueReader ahead = m_reader;
    if (ahead.GetPictureCursor() >= kLastPictureCursor)
        ahead.Rewind();
    return m_folder.PathOf(ahead.ReadPictureName());
}

void QuizGame::PresentNextQuestion()
{
    m_picturePath = m_folder.PathOf(m_reader.ReadPictureName());
    m_view.ShowOutline(m_picturePath, kMaxThreshold);
    for (int i = 0; i < kAnswers; ++i)
        SetAnswerText(i, m_reader.ReadAnswer());
    m_reader.SkipAnswerLines(kLinesBetweenAnswerGroups);
    m_correctAnswer = m_reader.ReadCorrectAnswer();
    // The time the player takes over this question works the next one's picture out, so
    // that it is ready when the pause after GO ends, however large.
    PrepareNextPicture();
}

void QuizGame::JudgeAnswer(int sliderPosition)
{
    if (m_chosenAnswer != m_correctAnswer) {
        m_view.SetMessageText(kWrongText);
        m_view.ShowResultPicture(m_folder.PathOf(kWrongPicture), false);
        m_view.PlaySoundFile(m_folder.PathOf(kWrongSound));
        return;
    }
    m_view.SetMessageText(kRightText);
    m_view.ShowResultPicture(m_folder.PathOf(kRightPicture), false);
    m_score += PointsForRightAnswer(sliderPosition);
    m_view.PlaySoundFile(m_folder.PathOf(kRightSound));
}

// Prepares no picture, unlike Stop: SubmitAnswer has already done so, with NextPicturePath
// wrapping round to the first record.
void QuizGame::EndGame()
{
    m_running = false;
    m_reader.Rewind();
    m_view.EnableGo(false);
    ClearAnswersAndScore();
    m_view.ShowFinalMessage(kFinalText + std::to_string(m_score), kFinalTitle);
    m_view.DropQuestionPicture();
    m_view.RepaintAll();
}

// Empties only the score's display; m_score stays, and EndGame still puts it in the final message.
void QuizGame::ClearAnswersAndScore()
{
    for (int i = 0; i < kAnswers; ++i)
        SetAnswerText(i, "");
    m_view.SetScoreText("");
}

void QuizGame::SetAnswerText(int index, const std::string& text)
{
    m_answerTexts[index] = text;
    m_view.SetAnswerText(index, text);
}

void QuizGame::PrepareNextPicture()
{
    m_view.PrepareNextPicture(NextPicturePath());
}
