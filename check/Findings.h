// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

/// What breaks a game (an error) or what the game survives (a warning).
enum class Severity
{
    Error,
    Warning,
};

/// One problem of a data folder, told as one line: the file as the author finds it under
/// the checked folder, the line of that file when there is one (counted from 1, as an
/// editor counts), and what the player would see. Texts are UTF-8, for the terminal.
struct Finding
{
    Severity severity;
    std::string file;
    int line = 0;
    std::string text;
};

/// "errore: Config/Config.txt:12: ..." or "avviso: Config/OK.wav: ...".
std::string FormatFinding(const Finding& finding);

/// The findings of a folder, in file and line order: files in the order they were first
/// named, each file's findings by line (the whole file's first), then as they came.
class Findings
{
public:
    void Error(std::string file, int line, std::string text);
    void Warning(std::string file, int line, std::string text);
    void Add(Finding finding);
    const std::vector<Finding>& All() const { return m_all; }
    int Count(Severity severity) const;

private:
    std::vector<Finding> m_all;
};
