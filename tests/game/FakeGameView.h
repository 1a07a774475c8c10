// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "GameView.h"

#include <functional>
#include <string>
#include <vector>

/// Records every GameView call that shows something as one line of text, and keeps what
/// the answer boxes and the slider show. The pictures wanted ahead are kept apart: they
/// change nothing on screen.
class FakeGameView : public GameView
{
public:
    std::vector<std::string> calls;
    std::string answers[3];
    int slider = 0;
    std::vector<std::string> wantedAhead;
    /// Runs while the final message box is "open", as the player's clicks would.
    std::function<void()> duringFinalMessage;

    /// The calls recorded since the last Take, which forgets them.
    std::vector<std::string> Take();

    void EnableGo(bool on) override;
    void EnableAnswerChoices(bool on) override;
    void SetAnswerText(int index, const std::string& text) override;
    void SetScoreText(const std::string& text) override;
    void SetMessageText(const std::string& text) override;
    void ShowOutline(const std::string& picturePath, int threshold) override;
    void ShowFullPicture() override;
    void ShowResultPicture(const std::string& path, bool questionPictureIsFallback) override;
    void DropQuestionPicture() override;
    void PrepareNextPicture(const std::string& picturePath) override;
    void PlaySoundFile(const std::string& path) override;
    void Flush() override;
    void Pause(int milliseconds) override;
    void SetSliderRange(int lowest, int highest) override;
    void SetSliderPosition(int position) override;
    void DeselectAnswerChoices() override;
    void ShowFinalMessage(const std::string& text, const std::string& title) override;
    void ShowProblem(const std::string& text) override;
    void RepaintAll() override;

private:
    void Record(std::string call) { calls.push_back(std::move(call)); }
};
