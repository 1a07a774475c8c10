// SPDX-FileCopyrightText: 2026 The Sagomario developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CheckCommand.h"
#include "LeakSuppressions.h"

#include <PictureReader.h>

#include <QApplication>

#include <iostream>

// Under the leak checker: Qt keeps its platform plugin's screen and a few singletons
// until the process ends. Without the sanitizers nothing calls this.
extern "C" const char* __lsan_default_suppressions()
{
    return kLeakSuppressions;
}

int main(int argc, char** argv)
{
    // An author's tool: it draws only into images and never needs a display.
    SilencePictureDecoders();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = RunCheckCommand(arguments, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
