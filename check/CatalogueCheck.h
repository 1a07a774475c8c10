// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Playthrough.h"

#include <string>
#include <vector>

class Findings;

/// Where the game reads each question's lines whole, as written.
struct CatalogueShape
{
    /// The catalogue as the author finds it under the checked folder.
    std::string file;
    /// The Config folder is there at all.
    bool folderPresent = true;
    bool present = false;
    /// The questions (from 0) whose five lines the file holds. Each is checked as the game
    /// reads it once every line fits: a line over 49 characters empties the lines after it,
    /// but the author fixes it and then meets whatever else is wrong with them.
    std::vector<int> checkedQuestions;
    /// Each question's picture name and texts as the game reads them once every line fits,
    /// for the questions of the file; Windows-1252.
    std::vector<std::string> pictureNames;
    std::vector<QuestionSeen> written;
};

/// The catalogue's shape: missing or not a file, lines over 49 characters and the lines
/// they empty, fewer than 50 lines. Base: the folder that holds Config, set as the game's
/// base. Reads no more of the file than the game could read and a bound past it.
CatalogueShape CheckCatalogueShape(const std::string& base, const GamePlayed& game, Findings& findings);

/// A correct answer that is none of its three answers, and two equal answers.
void CheckAnswers(const CatalogueShape& shape, Findings& findings);

/// The line (from 1) of the catalogue that holds a question's picture name.
int PictureLine(int question);
