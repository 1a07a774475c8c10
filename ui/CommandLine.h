// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

/// What the command line asks of the program:
/// `sagomario [--help | --version] [FOLDER | PACKAGE]`.
struct CommandLine
{
    enum class Action
    {
        Play,
        Help,
        Version,
        Wrong, // exit with status 2 after the error line
    };
    Action action = Action::Play;
    /// The folder or package of the quiz to play; empty for the working directory.
    std::string folder;
    /// One line for standard error, for a wrong command line.
    std::string error;
    /// --schermo-intero: the game opens at full screen, for a class at a whiteboard.
    bool fullScreen = false;

    static CommandLine Parse(int argc, const char* const* argv);
    /// The text of --help, and the line of --version.
    static std::string HelpText();
    static std::string VersionText();
};
