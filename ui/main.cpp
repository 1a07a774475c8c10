// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"
#include "MemoryPolicy.h"
#include "PackagePlace.h"
#include "PictureReader.h"
#include "QuizPlace.h"
#include "Sagomario.h"
#include "Sagomario_rc.h"
#include "Windows1252.h"

#include <filesystem>
#include <iostream>

// Constructed before main, as the framework expects of the application object.
CSagomarioApp theApp;

int main(int argc, char** argv)
{
    SetMemoryPolicy();
    SilencePictureDecoders();
    // Read before the window system starts, so that --help works without a display.
    const CommandLine line = CommandLine::Parse(argc, argv);
    switch (line.action) {
    case CommandLine::Action::Help:
        std::cout << CommandLine::HelpText();
        return 0;
    case CommandLine::Action::Version:
        std::cout << CommandLine::VersionText();
        return 0;
    case CommandLine::Action::Wrong:
        std::cerr << line.error << std::endl;
        return 2;
    case CommandLine::Action::Play:
        break;
    }
    // The game reads its quiz from the working directory. A package is played from the
    // folder it is unpacked into; one refused is told by the game's first window.
    const std::string base = !PackagePlace::IsPackage(line.folder) ? line.folder.empty() ? line.folder
                                                                     : QuizPlace::BaseOf(line.folder)
                                                                  : PackagePlace::Unpack(line.folder);
    if (!PackagePlace::Refusal().empty())
        std::cerr << "sagomario: " << line.folder << ": " << Windows1252::ToUtf8(PackagePlace::Refusal()) << std::endl;
    if (!base.empty()) {
        std::error_code ec;
        std::filesystem::current_path(base, ec);
        if (ec) {
            std::cerr << "sagomario: " << line.folder << ": " << ec.message() << std::endl;
            return 2;
        }
    }
    RegisterSagomarioResources();
    theApp.m_fullScreen = line.fullScreen;
    // The folder is the program's; the window system gets no argument of the player's.
    int qtArgc = 1;
    const bool refused = !PackagePlace::Refusal().empty();
    const int status = AfxWinMain(qtArgc, argv);
    return refused ? 2 : status;
}
