// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What every quiz is made of, written once for the game, the checker and the editor. The
// picture's placement in the area is the stretch's (AreaPlacement.h).

/// The characters of a catalogue line that the game reads, Windows-1252; a longer line
/// reads cut.
constexpr int kLongestLine = 49;
/// Catalogue lines a question takes: its picture, three answers and the right one.
constexpr int kLinesPerQuestion = 5;
/// Questions in one game.
constexpr int kQuestionsPerGame = 10;
/// The help slider's top threshold, where each question starts; at 0 the whole outline shows.
constexpr int kTopThreshold = 300;

/// The files of the data folder that the game reads by these names.
constexpr char kCatalogueFile[] = "Config.txt";
constexpr char kIntroPicture[] = "intro.jpeg";
constexpr char kRightPicture[] = "OK.JPG";
constexpr char kWrongPicture[] = "NO.JPG";
constexpr char kWaitPicture[] = "WAIT.JPG";
constexpr char kRightSound[] = "OK.wav";
constexpr char kWrongSound[] = "NO.wav";
constexpr char kInstructionsFile[] = "Istruzioni.txt";
/// The game's own files beside the catalogue and the questions' pictures, as a new quiz
/// takes them from the sample.
constexpr const char* kGameOwnFiles[] = {kIntroPicture, kRightPicture, kWrongPicture,    kWaitPicture,
                                         kRightSound,   kWrongSound,   kInstructionsFile};

/// What a right answer scores: the help threshold at GO, so each level of help the player
/// takes costs a point. A wrong answer scores nothing.
constexpr int PointsForRightAnswer(int helpThreshold)
{
    return helpThreshold;
}
