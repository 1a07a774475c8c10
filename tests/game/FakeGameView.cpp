// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeGameView.h"

// Stands in for the game's window by turning calls into lines of text, in the order they come, so
// that a test can compare a whole sequence. Take hands over the lines and leaves the list empty,
// so each check sees only what happened since the last one. It does not touch the answers, the
// slider or wantedAhead, which a test must clear itself.
std::vector<std::string> FakeGameView::Take()
{
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
}

// std::to_string turns the bool into 1 or 0, so the line reads "EnableGo 1".
void FakeGameView::EnableGo(bool on) { Record("EnableGo " + std::to_string(on)); }
void FakeGameView::EnableAnswerChoices(bool on) { Record("EnableAnswerChoices " + std::to_string(on)); }

void FakeGameView::SetAnswerText(int index, const std::string& text)
{
    // index must be 0 to 2, the three boxes kept here.
    answers[index] = text;
    Record("SetAnswerText " + std::to_string(index) + " " + text);
}

void FakeGameView::SetScoreText(const std::string& text) { Record("SetScoreText " + text); }
void FakeGameView::SetMessageText(const std::string& text) { Record("SetMessageText " + text); }

void FakeGameView::ShowOutline(const std::string& picturePath, int threshold)
{
    // An empty path leaves two blanks in the line: "ShowOutline  300".
    Record("ShowOutline " + picturePath + " " + std::to_string(threshold));
}

void FakeGameView::ShowFullPicture() { Record("ShowFullPicture"); }

void FakeGameView::ShowResultPicture(const std::string& path, bool questionPictureIsFallback)
{
    Record("ShowResultPicture " + path + " " + std::to_string(questionPictureIsFallback));
}

void FakeGameView::DropQuestionPicture() { Record("DropQuestionPicture"); }
void FakeGameView::PrepareNextPicture(const std::string& picturePath) { wantedAhead.push_back(picturePath); }
void FakeGameView::PlaySoundFile(const std::string& path) { Record("PlaySoundFile " + path); }
void FakeGameView::Flush() { Record("Flush"); }
void FakeGameView::Pause(int milliseconds) { Record("Pause " + std::to_string(milliseconds)); }

void FakeGameView::SetSliderRange(int lowest, int highest)
{
    Record("SetSliderRange " + std::to_string(lowest) + " " + std::to_string(highest));
}

void FakeGameView::SetSliderPosition(int position)
{
    slider = position;
    Record("SetSliderPosition " + std::to_string(position));
}

void FakeGameView::DeselectAnswerChoices() { Record("DeselectAnswerChoices"); }

void FakeGameView::ShowFinalMessage(const std::string& text, const std::string& title)
{
    Record("ShowFinalMessage " + text + " | " + title);
    // The message is recorded before the hook runs, so the calls the hook sets off are listed
    // after it.
    if (duringFinalMessage)
        duringFinalMessage();
}

void FakeGameView::ShowProblem(const std::string& text) { Record("ShowProblem " + text); }
void FakeGameView::RepaintAll() { Record("RepaintAll"); }
