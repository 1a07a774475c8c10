// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

class CWnd;

/// What a screen reader says of the game beyond what the template gives: each radio
/// button carries its answer, the slider what a right answer is worth, the picture
/// areas what they show; a new question's answers and the verdict after GO are told at
/// once, though the focus stays where the player left it. Sighted players see nothing
/// of it.
class GameAccessibility
{
public:
    /// Names what the template leaves nameless; once the dialog's controls exist.
    void Init(CWnd& dialog);

    void AnswerShown(int index, const std::string& text);
    /// After the third answer: the question with its answers is told.
    void QuestionShown(int question);
    void SliderAt(int position);
    void OutlineShown(int question, int threshold);
    void WholePictureShown(int question);
    void PictureAreaBlank();
    void MessageShown(const std::string& text);
    void ScoreShown(const std::string& text);
    /// The verdict's picture, for the message shown.
    void VerdictPictureShown();
    void WaitingPictureShown();
    void ResultAreaBlank();
    /// The verdict and the score, once on screen after GO; nothing without a verdict.
    void TellVerdict();

private:
    void Describe(int id, const std::string& description);

    CWnd* m_dialog = nullptr;
    std::string m_answers[3];
    std::string m_message;
    std::string m_score;
    int m_sliderPosition = -1;
};
