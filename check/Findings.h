// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

/// What breaks a game (an error) or what the game survives (a warning).
enum class Severity
{
    Error,
    Warning,
};

/// What a finding is about, for a program that acts on it: the editor marks a question
/// that starts black from this, never from the text, which is for people and may be
/// reworded.
enum class FindingKind
{
    Folder, ///< no data folder where the game looks for one
    Package, ///< a quiz file that does not open
    Catalogue, ///< the catalogue missing, not a file, or found only by a near name
    Lines, ///< a catalogue line longer than the game reads, too few lines, a line repaired
    TextEncoding, ///< a text's bytes: a stray byte order mark, characters lost, Ctrl-Z, NUL
    Answer, ///< no right answer, two answers alike, an answer wider than its box
    PictureName, ///< a picture's name empty, refused, not found, or found only by a near name
    PictureFile, ///< a picture the game cannot show: refused by the gate, or decoding to nothing
    Decoder, ///< what a decoder said of a picture it decoded
    BlackStart, ///< at 300 the area shows not one lit pixel
    NearlyBlackStart, ///< at 300 the area shows only a few lit pixels
    NearlyWholeAt300, ///< at 300 most of the outline shows already
    TooLarge, ///< a picture so much larger than the area that its outline thins
    TooSmall, ///< a picture so much smaller than the area that the game shows it in blocks
    OtherFile, ///< one of the game's own files missing or unusable
    UnusedFile, ///< a file of the folder that neither a question nor the game uses
};

/// One problem of a data folder, told as one line: the file as the author finds it under
/// the checked folder, the line of that file when there is one (counted from 1, as an
/// editor counts), and what the player would see. Texts are UTF-8, for the terminal.
struct Finding
{
    Severity severity;
    FindingKind kind;
    /// The question (from 0) it belongs to; none for the folder, its other files, and
    /// catalogue lines past the tenth question.
    std::optional<int> question;
    std::string file;
    int line = 0;
    std::string text;
};

/// The question (from 0) whose five lines hold this catalogue line (from 1); none for
/// line 0, the whole file, and for the lines after the tenth question, which the game
/// never reads.
std::optional<int> QuestionOfCatalogueLine(int line);

/// "errore: Config/Config.txt:12: ..." or "avviso: Config/OK.wav: ...".
std::string FormatFinding(const Finding& finding);

/// The findings of a folder, in file and line order: files in the order they were first
/// named, each file's findings by line (the whole file's first), then as they came.
class Findings
{
public:
    void Error(FindingKind kind, std::optional<int> question, std::string file, int line, std::string text);
    void Warning(FindingKind kind, std::optional<int> question, std::string file, int line, std::string text);
    void Add(Finding finding);
    const std::vector<Finding>& All() const { return m_all; }
    int Count(Severity severity) const;

private:
    std::vector<Finding> m_all;
};
