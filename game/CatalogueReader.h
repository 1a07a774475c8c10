// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "QuizNotions.h"

#include <string>

class DataFolder;

/// Hands out the lines of the catalogue "Config.txt" through three independent cursors.
/// Every read opens the file anew and counts lines from the top, so an edit made while
/// the program runs is seen by the next read. Nothing is ever reported: a line that
/// cannot be delivered still comes back as text.
class CatalogueReader
{
public:
    /// Longest line text; a longer line reads cut and fails the rest of that read.
    static constexpr int kMaxLine = kLongestLine;

    /// Whether there is a catalogue to play from, before a game begins.
    enum class Availability
    {
        Readable,
        Missing,
        NotAFile,   // a folder, a FIFO or a device where the catalogue should be
        Unreadable, // there, but it cannot be opened
    };
    /// Reads the catalogue of this folder, which outlives the reader: the main dialog
    /// makes its game, and so its reader, before it captures the folder's base.
    explicit CatalogueReader(const DataFolder& folder) : m_folder(&folder) {}

    /// Looks for the catalogue of the data folder as the reads will find it.
    Availability Check() const;

    std::string ReadPictureName();
    std::string ReadAnswer();
    std::string ReadCorrectAnswer();
    void SkipAnswerLines(int count);
    void Rewind();
    int GetPictureCursor() const { return m_pictureCursor; }
    int GetAnswerCursor() const { return m_answerCursor; }
    int GetCorrectCursor() const { return m_correctCursor; }

private:
    std::string ReadLine(int& cursor, int step);

    const DataFolder* m_folder;
    int m_pictureCursor = 0;
    int m_answerCursor = 1;
    int m_correctCursor = 4;
};
