// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "CatalogueReader.h"
#include "QuizNotions.h"

#include <string>

class DataFolder;
class GameView;

/// The rules of one game of ten questions: presenting questions, judging the answer
/// at GO, scoring the slider's position and ending the game. Everything that shows
/// or sounds goes through the GameView.
class QuizGame
{
public:
    static constexpr int kMaxThreshold = kTopThreshold;
    static constexpr int kPauseMs = 2000;
    static constexpr int kLastPictureCursor = kQuestionsPerGame * kLinesPerQuestion;

    /// Plays the quiz of this folder, which outlives the game; the main dialog captures
    /// its base when it initialises, after it made the game.
    QuizGame(GameView& view, const DataFolder& folder) : m_view(view), m_folder(folder), m_reader(folder) {}

    void Init();
    void Start();
    void Stop();
    /// The player marks answer 0, 1 or 2.
    void SelectAnswer(int index);
    /// GO, with the slider where the player left it.
    void SubmitAnswer(int sliderPosition);
    /// The slider is drawn again at its position, after a move or a repaint.
    void SliderRedrawn(int sliderPosition);

    bool IsRunning() const { return m_running; }
    int Score() const { return m_score; }
    const std::string& PicturePath() const { return m_picturePath; }
    const std::string& CorrectAnswer() const { return m_correctAnswer; }
    const std::string& ChosenAnswer() const { return m_chosenAnswer; }
    const CatalogueReader& Reader() const { return m_reader; }
    /// The picture that the next question presented will show, as the catalogue now
    /// names it: the next record's, or the first one's once the game is over. Changes
    /// nothing.
    std::string NextPicturePath() const;

private:
    bool CatalogueCanBePlayed();
    void PresentNextQuestion();
    void JudgeAnswer(int sliderPosition);
    void EndGame();
    void ClearAnswersAndScore();
    void SetAnswerText(int index, const std::string& text);
    void PrepareNextPicture();

    GameView& m_view;
    const DataFolder& m_folder;
    CatalogueReader m_reader;
    bool m_running = false;
    int m_score = 0;
    std::string m_picturePath;
    std::string m_correctAnswer;
    std::string m_chosenAnswer;
    // The texts set into the answer boxes, which the player's choice reads back.
    std::string m_answerTexts[3];
};
