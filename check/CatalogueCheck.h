#pragma once

#include <string>
#include <vector>

class Findings;
struct GamePlayed;

/// Where the game reads each question's lines whole, as written.
struct CatalogueShape
{
    /// The catalogue as the author finds it under the checked folder.
    std::string file;
    /// The Config folder is there at all.
    bool folderPresent = true;
    bool present = false;
    /// The questions (from 0) whose five lines the game reads as the author wrote them.
    std::vector<int> intactQuestions;
};

/// The catalogue's shape: missing, lines over 49 characters and the lines they empty,
/// fewer than 50 lines. Base: the folder that holds Config, set as the game's base.
CatalogueShape CheckCatalogueShape(const std::string& base, const GamePlayed& game, Findings& findings);

/// A correct answer that is none of its three answers, and two equal answers.
void CheckAnswers(const GamePlayed& game, const CatalogueShape& shape, Findings& findings);

/// The line (from 1) of the catalogue that holds a question's picture name.
int PictureLine(int question);
