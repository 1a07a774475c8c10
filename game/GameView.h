// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// The screen operations that the game rules need: the view only shows, and what the
/// player does comes to the rules with its data (QuizGame's moves). The main dialog
/// carries them out with its controls; tests use a recording fake. Texts are
/// Windows-1252 bytes.
class GameView
{
public:
    virtual ~GameView() = default;

    /// The GO button takes clicks only while enabled.
    virtual void EnableGo(bool on) = 0;
    /// The three answer radio buttons take clicks only while enabled.
    virtual void EnableAnswerChoices(bool on) = 0;
    /// Answer box 0, 1 or 2 shows the text; the player cannot edit it.
    virtual void SetAnswerText(int index, const std::string& text) = 0;
    virtual void SetScoreText(const std::string& text) = 0;
    virtual void SetMessageText(const std::string& text) = 0;

    /// Loads the picture from the path and draws its outline at the help threshold
    /// (0 to 300) into the picture area; it becomes the current question picture.
    virtual void ShowOutline(const std::string& picturePath, int threshold) = 0;
    /// Draws the current question picture whole into the picture area.
    virtual void ShowFullPicture() = 0;
    /// Draws the picture file into the result area. When the file cannot be loaded,
    /// the current question picture is drawn instead if it is named as the fallback.
    virtual void ShowResultPicture(const std::string& path, bool questionPictureIsFallback) = 0;
    /// Releases the current question picture until the next ShowOutline.
    virtual void DropQuestionPicture() = 0;
    /// The next question will show this picture: it may be worked out ahead, behind the
    /// player's back. Its showing still reads the file anew.
    virtual void PrepareNextPicture(const std::string& picturePath) = 0;

    /// Starts playback and returns at once; an unplayable file gives the default sound.
    virtual void PlaySoundFile(const std::string& path) = 0;
    /// Everything set so far is on the screen when this returns.
    virtual void Flush() = 0;
    /// Blocks the dialog's thread for the given time.
    virtual void Pause(int milliseconds) = 0;

    virtual void SetSliderRange(int lowest, int highest) = 0;
    /// Moves the thumb and draws the slider again.
    virtual void SetSliderPosition(int position) = 0;
    virtual void DeselectAnswerChoices() = 0;

    /// A box with an exclamation icon, one OK and no owner; returns when it is closed.
    virtual void ShowFinalMessage(const std::string& text, const std::string& title) = 0;
    /// A box over the dialog with an exclamation icon, the text and one OK, for a
    /// problem that keeps the game from going on; returns when it is closed.
    virtual void ShowProblem(const std::string& text) = 0;
    /// Redraws the whole dialog with its background erased, which empties both picture areas.
    virtual void RepaintAll() = 0;
};
