// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QuizNotions.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

/// A game has ten questions of five catalogue lines; the game reads no further.
constexpr int kQuestionsInAQuiz = kQuestionsPerGame;

/// One question as the author edits it. Texts are Windows-1252 bytes, as the game reads
/// them. The correct answer is one of the three by construction: it is chosen, not typed,
/// and never chosen in advance.
struct Question
{
    std::string picture;
    std::array<std::string, 3> answers;
    /// The right answer, from 0; -1 until the author chooses one: a new question, or a
    /// catalogue whose correct line is empty or matches none of the three.
    int right = -1;
    /// The correct line as read when it matched none, written back unchanged so that
    /// opening and saving loses nothing.
    std::string strayCorrect;

    /// The text of the catalogue's correct-answer line.
    const std::string& Correct() const;
    bool operator==(const Question& other) const;
    bool operator!=(const Question& other) const { return !(*this == other); }
};

/// The catalogue as the author edits it, with what lets it be written back byte for byte.
struct Catalogue
{
    std::vector<Question> questions;
    /// Lines after the ten questions, which the game never reads, kept as written.
    std::vector<std::string> tail;
    /// The last line ends with a line end, as every line the editor writes does.
    bool endsWithLineEnd = true;

    bool operator==(const Catalogue& other) const;
    bool operator!=(const Catalogue& other) const { return !(*this == other); }
};

/// A line of the questions that the game does not read as it is written, and what the
/// editor keeps of it: what the game reads, so that what the author sees is what is saved.
struct LineRepair
{
    enum class Fault
    {
        TooLong, ///< longer than the game's lines: it reads the first ones
        Nul,     ///< a NUL byte, after which the game reads nothing of the line
    };
    int line = 0; ///< from 1
    Fault fault = Fault::TooLong;
    /// The line's characters as written, up to the NUL for one that holds it.
    std::size_t length = 0;
    std::string kept; ///< Windows-1252
};

/// Reads the catalogue file as the game reads its text (Windows-1252, or UTF-8 turned
/// into Windows-1252). The question lines the game does not read as written come as the
/// game reads them, each told in `repairs` when given. Nothing, with the reason in `why`
/// (UTF-8, Italian), when it cannot be opened or is far larger than any catalogue.
std::optional<Catalogue> ReadCatalogue(const std::string& path, std::string& why,
                                       std::vector<LineRepair>* repairs = nullptr);

/// A repair told to the author in a line (UTF-8, Italian), without its line number.
std::string RepairText(const LineRepair& repair);

/// The bytes the editor writes: five lines per question, then the kept lines, each
/// ended by CR LF as Windows programs write them.
std::string CatalogueBytes(const Catalogue& catalogue);
