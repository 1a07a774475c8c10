// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <string>
#include <vector>

class DataFolder;

/// One question as the game put it on screen.
struct QuestionSeen
{
    std::array<std::string, 3> answers;
    std::string correct;
};

/// One game played through the game's own rules, on the data folder whose base is set.
struct GamePlayed
{
    std::vector<QuestionSeen> questions;
    /// The tenth GO ended the game; false when the picture cursor never reaches the end.
    bool ends = false;
};

/// Starts a game and presses GO ten times, as a player who never answers would; every
/// text and path comes from the game itself, nothing is read a second way.
GamePlayed PlayOneGame(const DataFolder& folder);

/// A catalogue line as the game's reader delivers it, and whether the reader found it.
struct LineRead
{
    std::string text;
    bool found = false;
};

/// Line n (from 0) of the catalogue, read by the game's own reader.
LineRead ReadGameLine(const DataFolder& folder, int n);
