// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TempFolder.h"

#include <DataFolder.h>

#include <filesystem>
#include <string>
#include <vector>

/// One question of a catalogue: picture name, three answers and the correct one, as
/// Windows-1252 bytes.
struct Question
{
    std::string picture;
    std::string answers[3];
    std::string correct;
};

/// A quiz's data folder: an empty Config folder in a fresh temporary folder, removed with
/// everything in it when the object goes. Tests write into it what they need.
class QuizFolder
{
public:
    /// How what is tested comes to the folder.
    enum Place
    {
        Apart, ///< the tests hand it the folder's path or its Data()
        WorkingDirectory, ///< the process's working directory for the object's life, as
        ///< the game is started from its folder
    };

    explicit QuizFolder(Place place = Apart);
    ~QuizFolder();
    QuizFolder(const QuizFolder&) = delete;
    QuizFolder& operator=(const QuizFolder&) = delete;

    const std::filesystem::path& Base() const { return m_folder.Root(); }
    std::filesystem::path Config() const { return Base() / "Config"; }
    /// The folder as the game's data folder, for the object's life.
    const DataFolder& Data() const { return m_data; }

    /// Writes the bytes as they are (no line-end translation) to Config/name, making the
    /// folders on the way.
    void Write(const std::string& name, const std::string& bytes) const;
    void Remove(const std::string& name) const;
    /// Config.txt from the text, each '\n' written as the line end.
    void WriteCatalogue(const std::string& text, const std::string& lineEnd = "\n") const;
    /// Config.txt with CR LF after each line, as Windows editors save it.
    void WriteCatalogue(const std::vector<std::string>& lines) const;
    /// Config.txt with five lines per question, CR LF after each.
    void WriteCatalogue(const std::vector<Question>& questions) const;

private:
    // Not "sagomario-quiz-": a package is unpacked into folders so named, and opening
    // one clears those that no process holds, as a test's folder is not held.
    TempFolder m_folder{"sagomario-testquiz"};
    DataFolder m_data{m_folder.Root().string()};
    Place m_place;
    std::filesystem::path m_previous;
};
