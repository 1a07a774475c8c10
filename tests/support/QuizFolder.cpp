// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "QuizFolder.h"

namespace fs = std::filesystem;

// Lays out a quiz on disk and, for WorkingDirectory, moves the process into it until the object
// goes. The three catalogue writers end in Write: questions are flattened to lines, lines are
// joined to bytes.
QuizFolder::QuizFolder(Place place) : m_place(place)
{
    fs::create_directory(Config());
    if (m_place == WorkingDirectory) {
        m_previous = fs::current_path();
        fs::current_path(Base());
    }
}

QuizFolder::~QuizFolder()
{
    // This body runs before m_folder is destroyed, so the process has left the folder by the time
    // it is removed.
    if (m_place == WorkingDirectory)
        fs::current_path(m_previous);
}

void QuizFolder::Write(const std::string& name, const std::string& bytes) const
{
    m_folder.WriteText("Config/" + name, bytes);
}

void QuizFolder::Remove(const std::string& name) const
{
    fs::remove(Config() / name);
}

void QuizFolder::WriteCatalogue(const std::string& text, const std::string& lineEnd) const
{
    // Nothing is added after the last line: "a\nb" with a CR LF line end becomes "a\r\nb".
    std::string bytes;
    for (char c : text)
        bytes += (c == '\n') ? lineEnd : std::string(1, c);
    Write("Config.txt", bytes);
}

void QuizFolder::WriteCatalogue(const std::vector<std::string>& lines) const
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    Write("Config.txt", bytes);
}

void QuizFolder::WriteCatalogue(const std::vector<Question>& questions) const
{
    std::vector<std::string> lines;
    for (const Question& question : questions)
        lines.insert(lines.end(), {question.picture, question.answers[0], question.answers[1],
                                   question.answers[2], question.correct});
    WriteCatalogue(lines);
}
